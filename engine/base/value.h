// Dynamic value for the few fields and tables that mix kinds (a number or a string, an
// array, a map). Everything typed stays typed; this is only for the mixed cases.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// An instance or asset reference keeps what it refers to, so a dump can say which.
struct Ref {
    enum class Kind : uint8_t { instance, object, sprite, sound, room, font, path, other };
    Kind kind = Kind::instance;
    int id = -4;
    bool operator==(const Ref&) const = default;
};

class Value {
public:
    Value() = default;
    Value(double d) : v_(d) {}
    Value(int i) : v_(double(i)) {}
    Value(long i) : v_(double(i)) {}
    Value(long long i) : v_(double(i)) {}
    Value(bool b) : v_(b ? 1.0 : 0.0) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Ref r) : v_(r) {}
    Value(ValueArray a) : v_(std::make_shared<ValueArray>(std::move(a))) {}
    Value(ValueMap m) : v_(std::make_shared<ValueMap>(std::move(m))) {}

    static Value array(size_t n = 0) { return Value(ValueArray(n)); }
    static Value map() { return Value(ValueMap{}); }

    bool is_undefined() const { return v_.index() == 0; }
    bool is_number() const { return v_.index() == 1; }
    bool is_string() const { return v_.index() == 2; }
    bool is_ref() const { return v_.index() == 3; }
    bool is_array() const { return v_.index() == 4; }
    bool is_map() const { return v_.index() == 5; }

    // Numbers read as themselves, references as their id, strings as their numeric
    // reading when they have one (else 0), everything else as 0.
    double num() const;
    std::string str() const;  // text form: numbers without trailing zeros
    const std::string& string_ref() const;
    Ref ref() const { return is_ref() ? std::get<Ref>(v_) : Ref{}; }
    bool truthy() const { return num() > 0.5; }

    // Arrays and maps share their storage when copied, as the game's tables expect.
    ValueArray& arr();
    const ValueArray& arr() const;
    ValueMap& dict();
    const ValueMap& dict() const;
    Value& operator[](size_t i);  // grows an array as needed
    Value& operator[](const std::string& k);

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, double, std::string, Ref, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>>
        v_;
};

// Shortest round-trippable text for a real: 3 -> "3", 0.5 -> "0.5".
std::string number_to_string(double d);

}  // namespace eng

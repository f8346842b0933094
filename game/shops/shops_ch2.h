// The shops built on the old shopkeeper's engine, each with its own stock, texts and picture.
#pragma once
#include <array>

#include "game/shops/obj_shop1.h"

#define OBJ_SHOP_CH2_VEVUZU_FIELDS(X) \
    X(double, guysiner, 0)            \
    X(double, talksiner, 0)           \
    X(double, shx, 0)

// The colour cafe in the queen's mansion.
class obj_shop_ch2_vevuzu : public obj_shop1 {
    VEL_OBJECT(obj_shop_ch2_vevuzu, obj_shop1)
public:
    VEL_FIELDS(obj_shop_ch2_vevuzu, OBJ_SHOP_CH2_VEVUZU_FIELDS)
    void stock() override;
    void song(std::string& file, double& pitch) const override;
    std::string line(ShopLine which, int code) const override;
    void draw_picture() override;
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    double topic_colour(int t) const override;
    void conversation(int code) override;
    std::string return_room() const override { return "room_dw_mansion_entrance"; }
};

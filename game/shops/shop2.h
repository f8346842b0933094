// The duke's shop in the card castle: the old shopkeeper's engine with the duke's stock, his
// moving portrait, no storage sale, and a warmer voice once the party has earned it.
#pragma once
#include <array>

#include "game/shops/obj_shop1.h"

#define OBJ_SHOP2_FIELDS(X)                     \
    X(double, friendly, 0)                      \
    X(double, worm_max, 4)                      \
    X((std::array<double, 4>), worm_siner, {})  \
    X((std::array<double, 4>), worm_image, {})  \
    X((std::array<double, 4>), worm_y, {})

class obj_shop2 : public obj_shop1 {
    VEL_OBJECT(obj_shop2, obj_shop1)
public:
    VEL_FIELDS(obj_shop2, OBJ_SHOP2_FIELDS)
    void create() override;
    void stock() override;
    void song(std::string& file, double& pitch) const override;
    std::string line(ShopLine which, int code) const override;
    std::string buy_for() const override;
    void draw_picture() override;
    bool has_topics() const override { return true; }
    std::string topic_label(int t) const override;
    void conversation(int code) override;
    bool sells_pocket() const override { return false; }
    std::string selltype_label(int k) const override;
    bool storage_thanks() const override { return false; }
    double entrance_number() const override { return 24; }
    std::string return_room() const override { return "room_cc_5f"; }
    std::string backdrop() const override { return "spr_shop_fyxelbg"; }
};

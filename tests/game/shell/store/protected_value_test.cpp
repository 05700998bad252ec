// Masked in-memory values: they behave like plain values, and their memory does not show the value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/shell/store/protected_value.h"

namespace {
using game::ProtectedBool;
using game::ProtectedFloat;
using game::ProtectedInt;
using game::ProtectedString;

template <typename T>
std::string raw_memory(const T& object) {
    return std::string(reinterpret_cast<const char*>(&object), sizeof object);
}

std::string bytes_of(int32_t v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

TEST(ProtectedValue, ReadsAndAssignsLikePlainValues) {
    ProtectedInt price = 5;
    int x = price;
    price = price + 3;
    price += 2;
    ++price;
    EXPECT_EQ(x, 5);
    EXPECT_EQ(price, 11);
    EXPECT_EQ(price++, 11);
    EXPECT_EQ(price, 12);

    ProtectedFloat red = 0.25f;
    red *= 2.f;
    red = red + 0.25f;
    EXPECT_FLOAT_EQ(red, 0.75f);

    ProtectedBool owned = false;
    owned = !owned;
    EXPECT_TRUE(owned);

    ProtectedString name = "Night City";
    std::string map = name;
    name = name + " 2";
    EXPECT_EQ(map, "Night City");
    EXPECT_TRUE(name == "Night City 2");
    EXPECT_EQ(name.size(), 12u);

    ProtectedInt copy = price;  // copies and assignments carry the value, not the mask
    copy = copy - 2;
    EXPECT_EQ(copy, 10);
    EXPECT_EQ(price, 12);
    ProtectedString empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(std::string(empty), "");
}

TEST(ProtectedValue, MemoryDoesNotShowThePlainValue) {
    const int32_t secret = 73519246;
    ProtectedInt a = secret, b = secret;
    EXPECT_EQ(raw_memory(a).find(bytes_of(secret)), std::string::npos);
    EXPECT_NE(raw_memory(a), raw_memory(b));  // each instance masks with its own mask
    EXPECT_EQ(a, b);

    ProtectedString s = "SecretMap";  // short enough to live inside the object
    EXPECT_EQ(raw_memory(s).find("SecretMap"), std::string::npos);
    EXPECT_EQ(std::string(s), "SecretMap");
}

}  // namespace

#include "text/box_arms.h"

#include <array>

namespace tova {
namespace {

constexpr unsigned char kBoxRow = 0xA9;
constexpr unsigned char kFirstBox = 0xA4;
constexpr unsigned char kLastBox = 0xEF;

// Up, down, left, right (0 none, 1 light, 2 heavy) and dashes, in the order
// of the row.
struct Entry {
  uint8_t up, down, left, right, dashes;
};
constexpr std::array<Entry, kLastBox - kFirstBox + 1> kBoxes = {{
    {0, 0, 1, 1, 0},  // A9A4 light horizontal
    {0, 0, 2, 2, 0},  // A9A5 heavy horizontal
    {1, 1, 0, 0, 0},  // A9A6 light vertical
    {2, 2, 0, 0, 0},  // A9A7 heavy vertical
    {0, 0, 1, 1, 3},  // A9A8 light triple dash horizontal
    {0, 0, 2, 2, 3},  // A9A9 heavy triple dash horizontal
    {1, 1, 0, 0, 3},  // A9AA light triple dash vertical
    {2, 2, 0, 0, 3},  // A9AB heavy triple dash vertical
    {0, 0, 1, 1, 4},  // A9AC light quadruple dash horizontal
    {0, 0, 2, 2, 4},  // A9AD heavy quadruple dash horizontal
    {1, 1, 0, 0, 4},  // A9AE light quadruple dash vertical
    {2, 2, 0, 0, 4},  // A9AF heavy quadruple dash vertical
    {0, 1, 0, 1, 0},  // A9B0 light down and right
    {0, 1, 0, 2, 0},  // A9B1 down light and right heavy
    {0, 2, 0, 1, 0},  // A9B2 down heavy and right light
    {0, 2, 0, 2, 0},  // A9B3 heavy down and right
    {0, 1, 1, 0, 0},  // A9B4 light down and left
    {0, 1, 2, 0, 0},  // A9B5 down light and left heavy
    {0, 2, 1, 0, 0},  // A9B6 down heavy and left light
    {0, 2, 2, 0, 0},  // A9B7 heavy down and left
    {1, 0, 0, 1, 0},  // A9B8 light up and right
    {1, 0, 0, 2, 0},  // A9B9 up light and right heavy
    {2, 0, 0, 1, 0},  // A9BA up heavy and right light
    {2, 0, 0, 2, 0},  // A9BB heavy up and right
    {1, 0, 1, 0, 0},  // A9BC light up and left
    {1, 0, 2, 0, 0},  // A9BD up light and left heavy
    {2, 0, 1, 0, 0},  // A9BE up heavy and left light
    {2, 0, 2, 0, 0},  // A9BF heavy up and left
    {1, 1, 0, 1, 0},  // A9C0 light vertical and right
    {1, 1, 0, 2, 0},  // A9C1 vertical light and right heavy
    {2, 1, 0, 1, 0},  // A9C2 up heavy and right down light
    {1, 2, 0, 1, 0},  // A9C3 down heavy and right up light
    {2, 2, 0, 1, 0},  // A9C4 vertical heavy and right light
    {2, 1, 0, 2, 0},  // A9C5 down light and right up heavy
    {1, 2, 0, 2, 0},  // A9C6 up light and right down heavy
    {2, 2, 0, 2, 0},  // A9C7 heavy vertical and right
    {1, 1, 1, 0, 0},  // A9C8 light vertical and left
    {1, 1, 2, 0, 0},  // A9C9 vertical light and left heavy
    {2, 1, 1, 0, 0},  // A9CA up heavy and left down light
    {1, 2, 1, 0, 0},  // A9CB down heavy and left up light
    {2, 2, 1, 0, 0},  // A9CC vertical heavy and left light
    {2, 1, 2, 0, 0},  // A9CD down light and left up heavy
    {1, 2, 2, 0, 0},  // A9CE up light and left down heavy
    {2, 2, 2, 0, 0},  // A9CF heavy vertical and left
    {0, 1, 1, 1, 0},  // A9D0 light down and horizontal
    {0, 1, 2, 1, 0},  // A9D1 left heavy and right down light
    {0, 1, 1, 2, 0},  // A9D2 right heavy and left down light
    {0, 1, 2, 2, 0},  // A9D3 down light and horizontal heavy
    {0, 2, 1, 1, 0},  // A9D4 down heavy and horizontal light
    {0, 2, 2, 1, 0},  // A9D5 right light and left down heavy
    {0, 2, 1, 2, 0},  // A9D6 left light and right down heavy
    {0, 2, 2, 2, 0},  // A9D7 heavy down and horizontal
    {1, 0, 1, 1, 0},  // A9D8 light up and horizontal
    {1, 0, 2, 1, 0},  // A9D9 left heavy and right up light
    {1, 0, 1, 2, 0},  // A9DA right heavy and left up light
    {1, 0, 2, 2, 0},  // A9DB up light and horizontal heavy
    {2, 0, 1, 1, 0},  // A9DC up heavy and horizontal light
    {2, 0, 2, 1, 0},  // A9DD right light and left up heavy
    {2, 0, 1, 2, 0},  // A9DE left light and right up heavy
    {2, 0, 2, 2, 0},  // A9DF heavy up and horizontal
    {1, 1, 1, 1, 0},  // A9E0 light vertical and horizontal
    {1, 1, 2, 1, 0},  // A9E1 left heavy and right vertical light
    {1, 1, 1, 2, 0},  // A9E2 right heavy and left vertical light
    {1, 1, 2, 2, 0},  // A9E3 vertical light and horizontal heavy
    {2, 1, 1, 1, 0},  // A9E4 up heavy and down horizontal light
    {1, 2, 1, 1, 0},  // A9E5 down heavy and up horizontal light
    {2, 2, 1, 1, 0},  // A9E6 vertical heavy and horizontal light
    {2, 1, 2, 1, 0},  // A9E7 left up heavy and right down light
    {2, 1, 1, 2, 0},  // A9E8 right up heavy and left down light
    {1, 2, 2, 1, 0},  // A9E9 left down heavy and right up light
    {1, 2, 1, 2, 0},  // A9EA right down heavy and left up light
    {2, 1, 2, 2, 0},  // A9EB down light and up horizontal heavy
    {1, 2, 2, 2, 0},  // A9EC up light and down horizontal heavy
    {2, 2, 2, 1, 0},  // A9ED right light and left vertical heavy
    {2, 2, 1, 2, 0},  // A9EE left light and right vertical heavy
    {2, 2, 2, 2, 0},  // A9EF heavy vertical and horizontal
}};

}  // namespace

std::optional<BoxArms> box_arms(unsigned char lead, unsigned char trail) {
  if (lead != kBoxRow || trail < kFirstBox || trail > kLastBox) {
    return std::nullopt;
  }
  const Entry& e = kBoxes[trail - kFirstBox];
  return BoxArms{static_cast<Weight>(e.up), static_cast<Weight>(e.down),
                 static_cast<Weight>(e.left), static_cast<Weight>(e.right),
                 e.dashes};
}

}  // namespace tova

#pragma once
// Plays a named animation on an object: its clip player's clip when it has
// one, else its animator's state. What already plays keeps playing.
#include <string_view>

namespace fo {
class Object;
}

namespace game::setpiece {

void playNamed(fo::Object& o, std::string_view name);

}  // namespace game::setpiece

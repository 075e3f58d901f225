#include "game/enemies/outline.h"

namespace game {

void Outline::describe(fo::TypeBuilder<Outline>& t) {
  t.name("Outline").field("shell", &Outline::shell, fo::Required);
}

void Outline::show(bool on) {
  if (fo::MeshRenderer* r = shell.get()) r->setEnabled(on);
}

}  // namespace game

/*
 * Draws nothing itself: it writes the line's colour and width to the ModelRenderer beside it.
 */
#include "game/enemies/outline.h"

#include "platform/engine/object.h"
#include "platform/render/model_renderer.h"

namespace game {

void Outline::describe(fo::TypeBuilder<Outline>& t) {
  t.name("Outline").field("color", &Outline::color).field("width", &Outline::width);
  t.needs(fo::need<fo::ModelRenderer>("the model the line runs round"));
}

void Outline::show(bool on) {
  if (fo::ModelRenderer* r = object().getComponent<fo::ModelRenderer>()) {
    r->outlineColor = color;
    // Both fields are copied here, so a later change to them waits for the next enable.
    r->outlineWidth = on ? width : 0;
  }
}

}  // namespace game

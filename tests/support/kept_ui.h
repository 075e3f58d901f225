/*
 * A UiLayout and a draw list built from scratch serve as the reference for those a UiSystem holds.
 * Nodes are compared first, then draw items, both in order and for exact equality. The caller's
 * label goes into each failure, so one test can run many cases through the same helper.
 */
#pragma once
// Checks that the UI's kept layout and draw list are what laying out and
// drawing afresh would give.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace fo::test {

inline void expectSameLayout(const UiLayout& kept, const UiLayout& fresh, const std::string& what) {
  ASSERT_EQ(kept.nodes().size(), fresh.nodes().size()) << what;
  for (size_t i = 0; i < kept.nodes().size(); ++i) {
    const UiLayout::Node& k = kept.nodes()[i];
    const UiLayout::Node& f = fresh.nodes()[i];
    const std::string at = what + ": node " + std::to_string(i) + " " + f.object->path();
    // Once the objects differ, the fields below would belong to different things, so the
    // comparison stops here.
    ASSERT_EQ(k.object, f.object) << at;
    EXPECT_TRUE(k.rect.x == f.rect.x && k.rect.y == f.rect.y && k.rect.w == f.rect.w && k.rect.h == f.rect.h)
        << at << ": kept " << k.rect.x << "," << k.rect.y << " " << k.rect.w << "x" << k.rect.h << ", fresh "
        << f.rect.x << "," << f.rect.y << " " << f.rect.w << "x" << f.rect.h;
    EXPECT_EQ(k.scale, f.scale) << at;
    EXPECT_TRUE(k.image == f.image && k.text == f.text && k.button == f.button) << at;
  }
}

// The UI system's layout and draw list (less the focus ring) against fresh ones.
inline void expectAsFresh(const Engine& engine, const std::string& what) {
  // Needs an engine that has a UiSystem, with a frame run since the last change.
  const UiSystem& ui = *UiSystem::of(engine);
  const UiLayout fresh(engine, ui.screenWidth(), ui.screenHeight());
  expectSameLayout(ui.layout(), fresh, what);
  ui::DrawList drawn;
  ui::drawLayout(fresh, drawn);
  const auto& kept = ui.drawList().items;
  // The kept list may be longer, since focus ring items follow the layout's own; the loop stops at
  // the end of the fresh list and never reaches them.
  ASSERT_GE(kept.size(), drawn.items.size()) << what;
  for (size_t i = 0; i < drawn.items.size(); ++i) {
    const ui::DrawItem& k = kept[i];
    const ui::DrawItem& f = drawn.items[i];
    ASSERT_EQ(k.isText, f.isText) << what << ": item " << i;
    if (f.isText) EXPECT_TRUE(k.text == f.text) << what << ": text item " << i << " \"" << f.text.text << "\"";
    else EXPECT_TRUE(k.quad == f.quad) << what << ": quad item " << i << " " << f.quad.sprite;
  }
}

}  // namespace fo::test

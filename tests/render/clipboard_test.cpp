/*
 * Puts text with quotes, shell characters and a line break on the window's clipboard and reads it
 * back through SDL, expecting the same string.
 */
#include <SDL.h>

#include "render_support.h"

namespace fo::test {
namespace {

TEST(WindowClipboard, HostileShareTextArrivesUnchanged) {
  FO_WINDOW_OR_SKIP(window, false);
  const std::string text = "Field Ops \"best\" $(rm -rf ~) `id`\nsecond line";
  if (!window->setClipboardText(text)) GTEST_SKIP() << "no clipboard on this video driver";
  char* back = SDL_GetClipboardText();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(back), text);
  SDL_free(back);
}

}  // namespace
}  // namespace fo::test

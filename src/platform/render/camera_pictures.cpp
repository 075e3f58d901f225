/*
 * Keeps one square offscreen picture per camera, keyed by the camera's address, and decides when
 * each must be redrawn. begin() asks the stored picture whether it is due, records the pose and
 * projection of the new one, and returns the view the caller draws into the bound target. show()
 * later combines that recorded projection with the camera's present one to find the part to
 * display. Creating, replacing and dropping pictures all make GL calls, so the context must be
 * current, for keepOnly() and the destructor too.
 */
#include "platform/render/camera_pictures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"

namespace fo {

namespace {

// One triangle over the viewport; each corner finds where it falls in the
// picture, which is an affine map between two orthographic views that look
// the same way.
constexpr std::string_view kVertex = R"(
uniform mat4 uToPicture;  // this view's clip space to the picture's
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = (uToPicture * vec4(p, 0.0, 1.0)).xy * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha the scene left in the picture does not reach the screen.
constexpr std::string_view kFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

// Half the picture's side: the view's corners reach this far from its
// centre whichever way it turns, and the camera may move the refresh
// distance on top.
float pictureHalfSize(const Camera& camera, float aspect) {
  // The floors keep a zero size or aspect from giving an empty projection. With a size of 30, an
  // aspect of 4/3 and a refresh distance of 5, h is 30, w is 40, the diagonal 50 and the result
  // 55.
  const float h = std::max(camera.orthographicSize, 1e-3f), w = h * std::max(aspect, 1e-3f);
  return std::sqrt(w * w + h * h) + std::max(camera.refreshDistance, 0.0f);
}

// due() and begin() both compare with this clamped value, so a targetSize of 5000 settles at 2048
// instead of rebuilding the picture each time.
int pictureSize(const Camera& camera) { return std::clamp(camera.targetSize, 16, 2048); }

}  // namespace

struct CameraPictures::Picture {
  unsigned fbo = 0, color = 0, depth = 0;
  int size = 0;
  bool drawn = false;
  float takenAt = 0, halfSize = 0;
  Vec3 position{0}, forward{0};
  Mat4 viewProjection{1};

  // The names stay 0 until make() creates them, and GL ignores 0 in these deletes.
  ~Picture() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
  bool make(int pixels) {
    size = pixels;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter would treat it as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // The pose fields mean nothing until begin() has filled them, so the test of `drawn` comes
  // first.
  bool due(const Camera& camera, float aspect, float time) const {
    if (!drawn || size != pictureSize(camera) || time - takenAt >= camera.refreshInterval) return true;
    const float need = pictureHalfSize(camera, aspect);
    // For a half size of 55 a new picture is taken above 55.055 or below 49.5.
    if (need > halfSize * 1.001f || need < halfSize * 0.9f) return true;  // the view grew, or would blur
    const Transform& tr = camera.transform();
    // This allows about 0.8 degrees. A turn about the line of sight leaves the dot product at 1,
    // since show() can rotate the picture instead.
    if (glm::dot(tr.forward(), forward) < 0.9999f) return true;
    Vec3 moved = tr.position() - position;
    moved -= forward * glm::dot(moved, forward);  // along the line of sight changes nothing
    return glm::length(moved) > camera.refreshDistance;
  }
};

std::unique_ptr<CameraPictures> CameraPictures::create(bool gles, std::string& error) {
  std::unique_ptr<GlProgram> program = GlProgram::build("camera picture", kVertex, kFragment, gles, error);
  if (!program) return nullptr;
  program->use();
  // Unit 0 is where show() binds the picture; the value stays with the program, so it is set once.
  program->set("uPicture", 0);
  return std::unique_ptr<CameraPictures>(new CameraPictures(std::move(program)));
}

CameraPictures::CameraPictures(std::unique_ptr<GlProgram> program) : program_(std::move(program)) {
  // It holds no attributes, as the shader makes its corners from gl_VertexID, but a core profile
  // will not draw without a bound vertex array.
  glGenVertexArrays(1, &vao_);
}

CameraPictures::~CameraPictures() { glDeleteVertexArrays(1, &vao_); }

bool CameraPictures::takesPictures(const Camera& camera) { return camera.orthographic && camera.targetSize > 0; }

std::optional<View> CameraPictures::begin(const Camera& camera, float aspect, float time, float drawDistance) {
  // A camera seen for the first time gets an empty entry here, which is filled below or erased on
  // failure.
  std::unique_ptr<Picture>& picture = pictures_[&camera];
  if (picture && !picture->due(camera, aspect, time)) return std::nullopt;
  const int size = pictureSize(camera);
  if (!picture || picture->size != size) {
    picture = std::make_unique<Picture>();
    if (!picture->make(size)) {  // the camera draws straight instead
      picture.reset();
      // Erasing also ends the `picture` reference, so nothing may use it afterwards.
      pictures_.erase(&camera);
      return std::nullopt;
    }
  }
  Picture& p = *picture;
  glBindFramebuffer(GL_FRAMEBUFFER, p.fbo);
  glViewport(0, 0, p.size, p.size);
  const Transform& tr = camera.transform();
  p.drawn = true;
  p.takenAt = time;
  p.halfSize = pictureHalfSize(camera, aspect);
  p.position = tr.position();
  p.forward = tr.forward();
  // The picture is square, hence the aspect of 1. show() needs this exact matrix, so it is stored
  // and not rebuilt from a camera that has since moved.
  p.viewProjection = camera.orthographicProjection(p.halfSize, 1, drawDistance) * camera.view();
  View view = makeView(camera, p.viewProjection, 1, false, drawDistance);
  if (camera.coarsePictures) {
    view.coarse = true;
    view.minRadius = p.halfSize / static_cast<float>(p.size);  // half a pixel of the picture
  }
  return view;
}

bool CameraPictures::show(const Camera& camera, float aspect, float drawDistance) const {
  const auto found = pictures_.find(&camera);
  if (found == pictures_.end() || !found->second->drawn) return false;
  const Picture& p = *found->second;
  const Mat4 now = camera.projection(aspect, drawDistance) * camera.view();
  program_->use();
  // Read from the right: the present clip space goes back to the world, then into the clip space
  // of the stored picture.
  program_->set("uToPicture", p.viewProjection * glm::inverse(now));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, p.color);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  return true;
}

void CameraPictures::keepOnly(const std::vector<const Camera*>& drawn) {
  std::erase_if(pictures_, [&](const auto& entry) {
    // Keys are only compared, not followed, so an entry may outlive its camera until this call.
    return std::find(drawn.begin(), drawn.end(), entry.first) == drawn.end();
  });
}

}  // namespace fo

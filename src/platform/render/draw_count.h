#pragma once
// What one pass sent the GPU in a frame. On a software rasteriser the
// vertices are the cost that does not shrink with the window: each is
// fetched, shaded and clipped once per instance drawn.
namespace fo {

struct DrawCount {
  int drawCalls = 0;
  int instances = 0;  // copies drawn, summed over the draws
  int triangles = 0;
  int vertices = 0;

  // One draw of `instances` copies of a mesh of `indices` indices over `vertices` vertices.
  void addDraw(int indices, int vertices, int instances = 1) {
    ++drawCalls;
    this->instances += instances;
    triangles += indices / 3 * instances;
    this->vertices += vertices * instances;
  }
  DrawCount& operator+=(const DrawCount& o) {
    drawCalls += o.drawCalls;
    instances += o.instances;
    triangles += o.triangles;
    vertices += o.vertices;
    return *this;
  }
};

}  // namespace fo

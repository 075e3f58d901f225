#pragma once
// What one graphics quality level asks of the renderer. The software
// rasteriser pays for every pixel and every lookup, so each item below is
// a cost a slower machine can give up.
namespace fo {

struct RenderQuality {
  float scale = 1;             // share of the window's width and height the 3D view is drawn at
  int shadowMapSize = 1024;    // texels a side of the sun's shadow map; 0: no sun shadows
  int shadowTaps = 4;          // filtered lookups of it per pixel: 4 soft, 1 cheaper
  float shadowRange = 40;      // metres round the player that shadows reach
  float drawDistance = 1000;   // metres; nothing further is drawn, and the fog closes in before it
  bool vertexLighting = false; // point lights and fog per vertex rather than per pixel
  bool effects = true;         // clouds and the ground's grain
  float lodScale = 1;          // times every model's and terrain's lodDistance and every model's drawDistance
  // What shots leave, thinned on slower machines:
  float particleShare = 1;     // share of each particle burst and emission rate
  float decalShare = 1;        // share of the bullet holes a scene keeps
  float casingShare = 1;       // share of the seconds a spent casing lies
  int tracerEvery = 1;         // one shot in this many draws a tracer, >= 1
  bool operator==(const RenderQuality&) const = default;

  // The level the running game plays at: the app sets it with the
  // renderer's, and the effects above read it as they spawn.
  static RenderQuality current;
};

inline RenderQuality RenderQuality::current;

}  // namespace fo

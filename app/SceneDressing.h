#pragma once
// DressScene: gives the 3D scene its look with MeshRenderers: the ground
// (a mown disc), the pitch with its creases and both sets of stumps, the
// boundary rope, stands with a crowd from a sprite sheet that plays while the
// crowd cheers (UVAnimation), two sight-screens, the players' figures and the
// striker's breakable wicket (FigureDresser; the players in their sides'
// colours, see TeamKitDresser), the balls, and a Camera on "mainCam". Call it
// once after the actors are built; actors that are missing are passed over,
// and hidden ones are dressed like the rest.
namespace engine {
class World;
}

void DressScene(engine::World& world);

// The boundary's radius in metres round the pitch's centre (scene/Field's
// "boundaryRadius"; the default when it is missing or not a sound number).
float BoundaryRadius();

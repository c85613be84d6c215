/*
 * Implements the three kinds of light with one class, whose TKind says which marker, panel and
 * extra properties a light has. Init enters each light in the group named after its type, and
 * CollectSceneLights reads the ambient and direction groups back into the form that effects take.
 * That function keeps no state, so it sees lights as they are at the moment of the call.
 */
#include "scene/nodes/lights/lights.h"

#include "engine/base/xml_writer.h"
#include "engine/render/render_device.h"
#include "scene/scene.h"

namespace {

// The type name also serves as the GUI stem. Rotation is not declared here, so SaveXML and LoadXML
// handle it themselves for direction lights.
template <class Light>
constexpr TNode_Desc::Row LightRow(const char* typeName, const char* menuName, bool canCopy)
{
    return {.typeName = typeName,
            .category = "Lighting",
            .menuName = menuName,
            .guiStem = typeName,
            .canCopy = canCopy,
            .drawnInPlay = false,
            .hasPosition = true,
            .make = MakeNode<Light>};
}

} // namespace

// The ambient light cannot be copied; CollectSceneLights reads only the first of its group.
constinit const TNode_Desc TNode_AmbientLight_Desc(LightRow<TNode_AmbientLight>("AmbientLight", "Ambient",
                                                                                false));
constinit const TNode_Desc TNode_DirectionLight_Desc(LightRow<TNode_DirectionLight>("DirectionLight",
                                                                                    "Direction", true));
constinit const TNode_Desc TNode_PointLight_Desc(LightRow<TNode_PointLight>("PointLight", "Point", true));

TNode_AmbientLight::TNode_AmbientLight()
    : TNode_Light({TNode_AmbientLight_Desc, "fonar.EMD", "IDD_AmbientLight", "IDAL_", 0.2f})
{
}

TNode_DirectionLight::TNode_DirectionLight()
    : TNode_Light({.desc = TNode_DirectionLight_Desc,
                   .marker = "arrow.EMD",
                   .dialog = "IDD_DirectionLight",
                   .prefix = "IDDL_",
                   .hasDirection = true})
{
}

TNode_PointLight::TNode_PointLight()
    : TNode_Light({.desc = TNode_PointLight_Desc,
                   .marker = "Lamp.EMD",
                   .dialog = "IDD_PointLight",
                   .prefix = "IDPL_",
                   .hasRadius = true})
{
}

// G and B copy R, which works because R is declared before them. R reads the argument and not
// kind_, which is initialised later. An ambient light thus starts as a grey of 0.2, the others as
// white.
TNode_Light::TNode_Light(const TKind& kind) : R(kind.brightness), G(R), B(R), kind_(kind) {}

void TNode_Light::Init()
{
    Layer = RenderLayer::Markers;
    RegisterRender(*this, Layer);
    marker_.Load(kind_.marker);
    AddNodeToGroup(*this, kind_.desc.GetTypeName());
}

// The source must be a light, as the cast is unchecked. kind_ is constant and stays that of this
// node.
void TNode_Light::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& light = static_cast<const TNode_Light&>(source);
    R = light.R;
    G = light.G;
    B = light.B;
    Radius = light.Radius;
}

void TNode_Light::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, kind_.desc.GetTypeName());
}

// The two conditions must match those in LoadXML, so that each kind reads back what it wrote.
void TNode_Light::SaveXML(TXmlWriter& writer) const
{
    if (kind_.hasDirection)
        WriteXmlRotation(writer, kPropertyLevel, Mat_Rotate);
    if (kind_.hasRadius)
        WriteXmlFloat(writer, kPropertyLevel, "Radius", Radius);
    WriteXmlFloat(writer, kPropertyLevel, "R", R);
    WriteXmlFloat(writer, kPropertyLevel, "G", G);
    WriteXmlFloat(writer, kPropertyLevel, "B", B);
}

void TNode_Light::LoadXML(TXmlElement properties)
{
    if (kind_.hasDirection)
        ReadXmlRotation(properties, Mat_Rotate);
    if (kind_.hasRadius)
        ReadXmlFloat(properties, "Radius", Radius);
    ReadXmlFloat(properties, "R", R);
    ReadXmlFloat(properties, "G", G);
    ReadXmlFloat(properties, "B", B);
}

void TNode_Light::Update(float)
{
    // Place stands first because it has to run for every kind. Box is both input and output of the
    // turn, so turning it unconditionally would add up from frame to frame; the result of Place
    // decides.
    if (marker_.Place(*this) && kind_.hasDirection)
        Box = TransformBox(Box, Mat_Rotate);
}

void TNode_Light::Render()
{
    constexpr D3DCOLOR kRadiusColor = 0x0FFFFF00;
    marker_.Draw(*this);
    // Three circles at right angles outline the sphere of the radius.
    if (kind_.hasRadius && Selected)
        for (const CirclePlane plane : {CirclePlane::YZ, CirclePlane::XZ, CirclePlane::XY})
            g_RenderDevice.DrawDebugCircle(Position(), Radius, plane, kRadiusColor, kRadiusColor, false);
}

TSceneLights CollectSceneLights()
{
    TSceneLights lights;
    // Left empty, not black, without an ambient light, so that a caller can tell the two apart and
    // choose a substitute.
    if (const auto ambient = FindNodeGroup("AmbientLight"); !ambient.empty())
        lights.ambient = static_cast<const TNode_Light*>(ambient.front())->Color();

    const auto directed = FindNodeGroup("DirectionLight");
    // Lights past the limit are ignored: of six, the first four count.
    lights.directionCount = std::min(directed.size(), TSceneLights::kMaxDirectionLights);
    for (size_t i = 0; i < lights.directionCount; ++i) {
        const auto* light = static_cast<const TNode_Light*>(directed[i]);
        lights.colors[i] = ToVec4(light->Color(), 0);
        lights.directions[i] = ToVec4(light->Direction(), 0);
    }
    return lights;
}

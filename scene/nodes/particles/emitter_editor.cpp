/*
 * Carries placement between an emitter and its gizmo, passing the scale only for box emitters.
 */
#include "scene/nodes/particles/emitter.h"
#include "scene/panel.h"

void TEmitterNode::PullGizmo()
{
    if (Gizmo && IsBox())
        SetScale(Gizmo->Scale);
    PullTransform(GizmoUse::PositionAndRotation);
}

void TEmitterNode::PushGizmo()
{
    PushTransform(GizmoUse::PositionAndRotation);
    if (Gizmo && IsBox()) {
        Gizmo->Scale = Scale();
        Gizmo->IndependentScaleAxes = ScaleAxes::Separate;
    }
}

void TEmitterNode::ShowPanel(bool show) const
{
    // The type name "ParticaleModelEmmiter" gives the panel "IDD_ParticaleModelEmmiter", so
    // renaming a type means renaming its panel.
    g_GUIManager.SetVisibleByName("IDD_" + std::string(GetDesc()->GetTypeName()), show);
}

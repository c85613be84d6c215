// TRenderDevice: the lines, spheres and circles of the editors. Few and small, so they are drawn from memory.
#include "engine/render/render_device.h"

#include "engine/base/math.h"
#include "engine/render/screen_quad.h"

#include <algorithm>

namespace {

// The members must follow the order that the FVF prescribes: position first, then the diffuse
// colour.
struct TDebugVertex {
    static constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    Vec3 position;
    D3DCOLOR color;
};

// Already transformed: x and y are pixels, and the world, view and projection matrices do not
// apply. Position, z and rhw together form the four floats of XYZRHW.
struct TLineVertex {
    static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
    Vec2 position;
    float z = 0.99f, rhw = 0.5f;
    D3DCOLOR color;
};

constexpr int kBands = 9, kSectors = 10;
// 180 / 9 makes 20 degrees a band; a sector spans 360 / 10 = 36 degrees.
constexpr float kBandDegrees = 180.0f / kBands;
constexpr int kCircleSegments = 36;

// Takes line or triangle lists only, as the primitive count divides by 2 or 3: 72 line vertices
// give 36 lines. DrawPrimitiveUP leaves stream 0 unset, so a vertex buffer has to be bound again
// afterwards.
template <class Vertex, size_t kCount>
void DrawUntextured(IDirect3DDevice9* device, D3DPRIMITIVETYPE type,
                    const std::array<Vertex, kCount>& vertices)
{
    if (!device)
        return;
    device->SetTexture(0, nullptr);
    device->SetFVF(Vertex::kFvf);
    device->DrawPrimitiveUP(type, kCount / (type == D3DPT_LINELIST ? 2 : 3), vertices.data(), sizeof(Vertex));
}

/// A point of the unit sphere, lit from (1, 1, 1).
TDebugVertex SphereVertex(float degreesFromPole, int sector)
{
    // 0 degrees is the pole at y = -1 and 180 the one at y = +1.
    const float latitude = (degreesFromPole - 90) * kDegToRad;
    const float longitude = float(sector) * (2 * kPi / kSectors);
    const Vec3 p = {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                    std::cos(latitude) * std::sin(longitude)};
    // The unlit side is clamped to 0 and gets (0 + 1) * 0.5 * 250 = 125. The brightest point has a
    // sum of about 1.732, which gives 1.866 * 0.5 * 250, cut to 233, so the grey stays within a
    // byte.
    const auto grey = uint32_t(TruncToInt((std::max((p.x + p.y + p.z) * 0.5f, 0.0f) + 1) * 0.5f * 250));
    return {p, Argb(255, grey, grey, grey)};
}

auto BandTriangles(float fromDegrees, float toDegrees)
{
    std::array<TDebugVertex, kBands * kSectors * 6> vertices;
    auto next = vertices.begin();
    for (int band = 0; band < kBands; ++band) {
        // Bands outside the range collapse to zero area instead of being left out, which keeps the
        // vertex count fixed at 540. For 30 to 70 degrees, band 0 becomes 30 to 30, band 1 becomes
        // 30 to 40 and band 3 becomes 60 to 70.
        const float low = Clamp(float(band) * kBandDegrees, fromDegrees, toDegrees);
        const float high = Clamp(float(band + 1) * kBandDegrees, fromDegrees, toDegrees);
        for (int sector = 0; sector < kSectors; ++sector) {
            const TDebugVertex a = SphereVertex(low, sector), b = SphereVertex(high, sector);
            // For the last sector, sector + 1 is a full turn and meets the first one again,
            // closing the seam.
            const TDebugVertex c = SphereVertex(low, sector + 1), d = SphereVertex(high, sector + 1);
            next = std::ranges::copy(std::array{a, b, c, c, b, d}, next).out;
        }
    }
    return vertices;
}

Vec3 CircleOffset(int point, float radius, CirclePlane plane)
{
    const float angle = float(point) * (2 * kPi / kCircleSegments);
    // The sum and the difference of cosine and sine swing by the square root of 2, which 0.7
    // nearly cancels: the points lie at about 0.99 of the radius. Point 0 is at (0.7, 0.7) times
    // the radius, not on an axis.
    const float u = (std::cos(angle) + std::sin(angle)) * radius * 0.7f;
    const float v = (std::cos(angle) - std::sin(angle)) * radius * 0.7f;
    return plane == CirclePlane::YZ   ? Vec3{0, u, v}
           : plane == CirclePlane::XZ ? Vec3{u, 0, v}
                                      : Vec3{u, v, 0};
}

// Corners must come in order around the shape; the modulo joins the last one to the first.
void DrawOutline(TRenderDevice& device, const std::array<Vec2, 4>& corners, D3DCOLOR color)
{
    for (size_t i = 0; i < corners.size(); ++i)
        device.DrawScreenLine(corners[i], corners[(i + 1) % corners.size()], color);
}

} // namespace

void TRenderDevice::DrawScreenLine(Vec2 from, Vec2 to, D3DCOLOR color)
{
    const TViewport viewport = GetViewport();
    DrawUntextured(Device(), D3DPT_LINELIST,
                   std::array{TLineVertex{.position = viewport.ToPixels(from), .color = color},
                              TLineVertex{.position = viewport.ToPixels(to), .color = color}});
}

void TRenderDevice::DrawScreenRect(Vec2 corner, Vec2 size, D3DCOLOR color)
{
    DrawOutline(*this, {corner, corner + Vec2{0, size.y}, corner + size, corner + Vec2{size.x, 0}}, color);
}

void TRenderDevice::DrawScreenRotatedRect(Vec2 centre, Vec2 size, float degrees, D3DCOLOR color)
{
    const TQuadStrip strip = RotatedQuadStrip({centre, size}, degrees, {.width = 1, .height = 1});
    // A strip zigzags between two sides, so its last two corners are swapped to walk around the
    // rectangle.
    DrawOutline(*this, {strip[0].position, strip[1].position, strip[3].position, strip[2].position}, color);
}

void TRenderDevice::DrawDebugSphere(Vec3 centre, float radius, D3DCOLOR color)
{
    // The full range from pole to pole is a whole sphere, and the radius enters through the
    // scaling matrix.
    DrawDebugCone(centre, 0, 180, ScalingMatrix({radius, radius, radius}), color);
}

// Draws the part of a unit sphere between two angles from its pole. `orientation` turns and scales
// it, and `centre` supplies the translation.
void TRenderDevice::DrawDebugCone(Vec3 centre, float fromDegrees, float toDegrees, const Mat4& orientation,
                                  D3DCOLOR color)
{
    const auto modulateDiffuseBy = [this](DWORD argument) {
        SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        SetTextureStageState(0, D3DTSS_COLORARG1, argument);
        SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        SetTextureStageState(0, D3DTSS_ALPHAARG1, argument);
        SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    };
    const Mat4 savedWorld = world_;
    SetWorldMatrix(WithTranslation(orientation, centre));
    // The vertices carry only grey shading with full alpha. Multiplying them by the texture factor
    // brings in the colour and its transparency without needing a texture.
    SetRenderState(D3DRS_TEXTUREFACTOR, color);
    SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    modulateDiffuseBy(D3DTA_TFACTOR);

    DrawUntextured(Device(), D3DPT_TRIANGLELIST, BandTriangles(fromDegrees, toDegrees));

    // Stage 0 goes back to texture times diffuse. The blend factors are left at SRCALPHA and ONE,
    // not at what the caller had.
    modulateDiffuseBy(D3DTA_TEXTURE);
    SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    SetWorldMatrix(savedWorld);
}

void TRenderDevice::DrawDebugCircle(Vec3 centre, float radius, CirclePlane plane, D3DCOLOR nearColor,
                                    D3DCOLOR farColor, bool useNear)
{
    // The offset is turned into view space as a direction, so a negative z means nearer to the
    // viewer than the circle's centre, wherever that centre is.
    const auto isNear = [this](Vec3 offset) { return TransformNormal(offset, view_).z < 0; };
    std::array<TDebugVertex, kCircleSegments * 2> vertices;
    for (int i = 0; i < kCircleSegments; ++i) {
        const Vec3 from = CircleOffset(i, radius, plane), to = CircleOffset(i + 1, radius, plane);
        // One near end is enough to colour the whole segment as near. Without useNear the circle
        // is entirely in farColor.
        const D3DCOLOR color = useNear && (isNear(from) || isNear(to)) ? nearColor : farColor;
        // The centre is added here, but the device's current world matrix still applies on top, as
        // this method does not set one.
        vertices[size_t(i) * 2] = {centre + from, color};
        vertices[size_t(i) * 2 + 1] = {centre + to, color};
    }
    SetRenderState(D3DRS_LIGHTING, FALSE);
    // Lets the circle show through whatever is in front of it. The depth test is put back to
    // LESSEQUAL afterwards, while lighting stays off.
    SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
    DrawUntextured(Device(), D3DPT_LINELIST, vertices);
    SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
}

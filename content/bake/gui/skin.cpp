// A light, flat skin for the widgets' dark blue text. The insets of the bodies are the widgets' margins, on
// which docs/panels.md and every layout file rely.
#include "content/bake/gui/bakers.h"
#include "content/bake/gui/skin_atlas.h"
#include "content/bake/gui/sprite.h"

namespace {

using enum SkinElement;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kWindow = 0xEBEFF5;
constexpr uint32_t kCard = 0xF7F9FC;
constexpr uint32_t kWell = 0xDDE3ED;
constexpr uint32_t kTitle = 0xC9D6EA;
constexpr uint32_t kControl = 0xDCE4F1;
constexpr uint32_t kHover = 0xE9F1FE;
constexpr uint32_t kPressed = 0xB3CBF2;
constexpr uint32_t kSelection = 0xDCEBFF;
constexpr uint32_t kLine = 0xB4BFD1;
constexpr uint32_t kBorder = 0x94A3BD;
constexpr uint32_t kWindowBorder = 0x6F809E;
constexpr uint32_t kAccent = 0x3F74D6;
constexpr uint32_t kInk = 0x44558A;

constexpr Vec2 kLeft = {-1, 0}, kRight = {1, 0}, kUp = {0, -1}, kDown = {0, 1};
// The ends keep the default length of four pixels, so a corner of radius 3 falls wholly in an end
// part and the middle part has the same pixels in all its columns.
constexpr TSkinCut kBar = {SkinKind::HorizontalBarFull};
// A frame is cut at four pixels from all four sides. The atlas leaves the centre part out, so what
// a picture draws there does not reach the skin.
constexpr TSkinCut kFrame = {SkinKind::Frame};

// The size matters only where a cut divides the picture: with ends of 4 and 4, a bar needs more
// than 8 pixels to keep a middle, hence the 12 of the collector's line.
TImage Flat(uint32_t color, int width = 4, int height = 4)
{
    return {width, height, Rgb(color)};
}

TSprite Plate(int width, int height, float radius, uint32_t fill, uint32_t border)
{
    // The border's colour also fills the transparent pixels outside the rounded corners, so
    // filtering mixes no foreign colour into the rim.
    return TSprite(width, height, border).Box({}, {float(width), float(height)}, radius, fill, border);
}

/// A line with a pixel of `lining` inside it, which hides the edge of the body.
TSprite Border(float radius, uint32_t line, uint32_t lining)
{
    // The order matters. The lining goes first, from half a pixel to two pixels inside the edge,
    // and the line then covers the outermost pixel, which leaves the lining visible between 1 and
    // 2. Starting at 0.5 keeps the lining from showing outside the line at the round corners.
    TSprite sprite(12, 12, lining);
    return sprite.Outline({0.5f, 0.5f}, {11.5f, 11.5f}, radius, 1.5f, lining)
        .Outline({}, {12, 12}, radius, 1, line);
}

// The sprite is taken by value, so a caller can draw several chevrons on copies of one background.
TSprite WithChevron(TSprite sprite, Vec2 centre, Vec2 direction, uint32_t color = kInk)
{
    // The tip lies 3.5 pixels ahead of the back, and the arms reach 3.5 to either side, so they
    // slope at 45 degrees. With the centre {8, 8} and kRight, the stroke runs from {6.25, 11.5}
    // through {9.75, 8} to {6.25, 4.5}.
    const Vec2 tip = centre + direction * 1.75f, back = centre - direction * 1.75f;
    const Vec2 side = Vec2{-direction.y, direction.x} * 3.5f;
    return sprite.Stroke({back + side, tip, back - side}, 1.7f, color);
}

void AddWindowsAndPanels(TSkinAtlas& atlas)
{
    TSprite title = Plate(12, 28, 0, kTitle, kWindowBorder);
    // The lowest row is repainted in the lighter line colour from column 1 to 10, which leaves the
    // darker window border at both sides.
    atlas.Add(WindowTitle, title.Box({1, 27}, {11, 28}, 0, kLine, kLine), {SkinKind::HorizontalBar});
    // The top inset equals the height of the title's picture, 28, so the body begins below it.
    atlas.Add(WindowBody, Flat(kWindow), {.insets = {4, 28, 4, 4}});
    atlas.Add(WindowFrame, Plate(12, 12, 0, kWindow, kWindowBorder), kFrame);
    atlas.Add(PanelBody, Flat(kCard), {.insets = {1, 1, 1, 1}});
    atlas.Add(PanelFrame, Border(3, kLine, kCard), kFrame);
    // Write fails for an element without a picture, so this one needs one too.
    atlas.Add(Unused, Flat(kWindow));
}

void AddRollouts(TSkinAtlas& atlas)
{
    atlas.Add(CollectorBody, Flat(kWell));
    atlas.Add(CollectorFrame, Flat(kLine, 12, 1), {SkinKind::HorizontalBar});
    atlas.Add(RolloutBody, Flat(kCard), {.insets = {1, 4, 1, 1}});
    atlas.Add(RolloutFrame, Border(3, kLine, kCard), kFrame);

    // The title bar is widened to the rollout's own edges.
    const TSkinCut cut = {SkinKind::HorizontalBar, 22, 4, {.left = -5, .right = -5}};
    // The box is 30 high in a picture of 20, so its bottom border and lower corners fall outside.
    // The expanded title thus stays open towards the body below it.
    const TSprite openTitle = TSprite(32, 20, kLine).Box({}, {32, 30}, 3, kTitle, kLine);
    // The chevron must stay inside the cut's head of 22 pixels, or it would be split between two
    // parts. Pointing down it is widest, about 8.6 to 17.4 with its stroke. The tail of 4 leaves a
    // middle of 6 from the 32.
    atlas.Add(RolloutTitleCollapsed, WithChevron(Plate(32, 20, 3, kTitle, kLine), {13, 10}, kRight), cut);
    atlas.Add(RolloutTitleExpanded, WithChevron(openTitle, {13, 10.5f}, kDown), cut);
}

void AddButtons(TSkinAtlas& atlas)
{
    atlas.Add(Button, Plate(12, 26, 3, kControl, kBorder), kBar);
    atlas.Add(ButtonHovered, Plate(12, 26, 3, kHover, kAccent), kBar);
    // A white plate in a ring of two pixels: the button that Enter clicks stands out from the hovered one.
    atlas.Add(ButtonFocused, Plate(12, 26, 3, kWhite, kAccent).Outline({}, {12, 26}, 3, 2, kAccent), kBar);
    atlas.Add(ButtonPressed, Plate(12, 26, 3, kPressed, kAccent), kBar);
    atlas.Add(WinButtonHovered, Plate(12, 26, 3, kPressed, kAccent), kBar);

    // The square covers 16 by 16 pixels of the 24 by 20 and the rest stays transparent. Both
    // states share this geometry, so ticking the box does not move it.
    const auto square = [](uint32_t fill, uint32_t border) {
        return TSprite(24, 20, border).Box({1, 2}, {17, 18}, 3, fill, border);
    };
    atlas.Add(CheckBoxClear, square(kWhite, kWindowBorder));
    atlas.Add(CheckBoxTicked,
              square(kAccent, kAccent).Stroke({{5, 10.5f}, {8, 13.5f}, {13, 6.5f}}, 2, kWhite));
}

void AddSliders(TSkinAtlas& atlas)
{
    // A radius of 3 on a height of 6 makes the ends half circles, which fit into the end parts of
    // 4 pixels.
    atlas.Add(SliderTrack, Plate(12, 6, 3, kTitle, kLine), {SkinKind::HorizontalBar});
    atlas.Add(SliderFill, Plate(12, 6, 3, kAccent, kAccent), {SkinKind::HorizontalBar});
    atlas.Add(SliderThumb, Plate(12, 19, 4, kWhite, kAccent));
}

void AddScrollBars(TSkinAtlas& atlas)
{
    // Fill and border are alike, so this is a plain square. The arrows are drawn on copies of it
    // and blend in with the track.
    const TSprite track = Plate(16, 16, 0, kWell, kWell);
    atlas.Add(HorizontalTrack, track);
    atlas.Add(VerticalTrack, track);
    atlas.Add(ScrollLeft, WithChevron(track, {8, 8}, kLeft));
    atlas.Add(ScrollRight, WithChevron(track, {8, 8}, kRight));
    atlas.Add(ScrollUp, WithChevron(track, {8, 8}, kUp));
    atlas.Add(ScrollDown, WithChevron(track, {8, 8}, kDown));

    // On a track 16 pixels broad, the insets of 4 and 4 leave 8, the breadth of the thumb's
    // picture. The ends of 5 hold the corners of radius 4 and leave a middle of 6.
    const TSkinCut across = {SkinKind::HorizontalBarFull, 5, 5, {.top = 4, .bottom = 4}};
    const TSkinCut down = {SkinKind::VerticalBarFull, 5, 5, {.left = 4, .right = 4}};
    atlas.Add(HorizontalThumb, Plate(16, 8, 4, kBorder, kBorder), across);
    atlas.Add(HorizontalThumbDragged, Plate(16, 8, 4, kAccent, kAccent), across);
    atlas.Add(VerticalThumb, Plate(8, 16, 4, kBorder, kBorder), down);
    atlas.Add(VerticalThumbDragged, Plate(8, 16, 4, kAccent, kAccent), down);
}

void AddBoxesAndLists(TSkinAtlas& atlas)
{
    // Two pixels are the line and the lining of Border together, so the body starts where the
    // frame's ring ends.
    const TSkinCut body = {.insets = {2, 2, 2, 2}};
    for (const SkinElement element : {EditBody, ListBody, ComboBody, DropBody})
        atlas.Add(element, Flat(kWhite), body);
    for (const SkinElement element : {EditFrame, ListFrame, ComboFrame})
        atlas.Add(element, Border(3, kBorder, kWhite), kFrame);
    atlas.Add(DropFrame, Border(0, kAccent, kWhite), kFrame);
    atlas.Add(ListSelection, Plate(12, 23, 3, kSelection, kPressed), kBar);
    atlas.Add(ComboSelection, Flat(kSelection));
    atlas.Add(ComboArrow, WithChevron(Plate(18, 22, 2, kControl, kControl), {9, 11}, kDown));
    atlas.Add(ComboArrowPressed, WithChevron(Plate(18, 22, 2, kPressed, kPressed), {9, 11}, kDown));
}

void AddTreeIcons(TSkinAtlas& atlas)
{
    constexpr uint32_t kFolder = 0xF8D775, kFolderEdge = 0xD3A230;
    TSprite folder(17, 23, kFolderEdge);
    // The tab is drawn first and reaches down to 12. The folder's front then covers it from 8 on,
    // so that only its top two rows stick out.
    folder.Box({0, 6}, {7, 12}, 1.5f, kFolderEdge, kFolderEdge)
        .Box({0, 8}, {14, 18}, 1.5f, kFolder, kFolderEdge);
    atlas.Add(TreeFolder, folder);
    atlas.Add(TreeCollapsed, WithChevron(TSprite(17, 23, kInk), {6, 12}, kRight));
    atlas.Add(TreeExpanded, WithChevron(TSprite(17, 23, kInk), {6, 12}, kDown));
}

/// The body's top edge lies in row 22 of the 24 of the strip.
void AddTabs(TSkinAtlas& atlas)
{
    atlas.Add(TabBody, Flat(kCard), {.insets = {1, 1, 1, 1}});
    atlas.Add(TabFrame, Border(0, kLine, kCard), kFrame);
    // The box ends at 23, so its bottom border is row 22 and continues the body's top edge under
    // the tab. The right inset of -1 widens the tab by a pixel, over the left border of a
    // neighbour.
    atlas.Add(Tab, TSprite(12, 24, kLine).Box({0, 2}, {12, 23}, 0, kWell, kLine),
              {.kind = kBar.kind, .insets = {.right = -1}});
    TSprite selected(12, 24, kLine);
    // The box runs past the picture's 24 rows and so has no bottom border: the card colour passes
    // through row 22 and joins the tab to the body. Starting at row 0, it also stands two pixels
    // higher than the other tabs, and the accent fills those two rows.
    selected.Box({}, {12, 30}, 0, kCard, kLine).Box({}, {12, 2}, 0, kAccent, kAccent);
    atlas.Add(TabSelected, selected, {.kind = kBar.kind, .insets = {.right = -1}});

    const auto arrows = [](uint32_t left, uint32_t right) {
        TSprite pair(32, 24, kLine);
        // The boxes overlap in column 16, where the right border of one and the left border of the
        // other become a single line. The chevrons stand in the middle of their boxes: 0 to 17
        // gives 8.5, and 16 to 32 gives 24.
        pair.Box({0, 2}, {17, 23}, 0, left, kLine).Box({16, 2}, {32, 23}, 0, right, kLine);
        return WithChevron(WithChevron(pair, {8.5f, 12.5f}, kLeft), {24, 12.5f}, kRight);
    };
    atlas.Add(TabArrows, arrows(kControl, kControl));
    atlas.Add(TabArrowsLeftHeld, arrows(kPressed, kControl));
    atlas.Add(TabArrowsRightHeld, arrows(kControl, kPressed));
}

} // namespace

// The order of the Add calls only decides where pictures lie in the texture, since the atlas files
// the lines by element. Write must come last, when all elements have been added.
void BakeSkin(const TBakeOutput& output)
{
    TSkinAtlas atlas;
    AddWindowsAndPanels(atlas);
    AddRollouts(atlas);
    AddButtons(atlas);
    AddSliders(atlas);
    AddScrollBars(atlas);
    AddBoxesAndLists(atlas);
    AddTreeIcons(atlas);
    AddTabs(atlas);
    atlas.Write(output);
}

#pragma once

#include "content/bake/kit/image.h"
#include "content/bake/kit/output.h"
#include "gui/skin_elements.h"

/// How a picture is cut into an element's parts and laid over a widget. Lengths are pixels.
struct TSkinCut {
    SkinKind kind = SkinKind::Stretched;
    /// The length of the first and of the last part; in a frame, in both directions.
    int head = 4, tail = 4;
    TGuiMargins insets;
};

/// Packs the pictures of the skin's elements into its texture and writes the file that finds them there.
class TSkinAtlas {
public:
    void Add(SkinElement element, const TImage& picture, const TSkinCut& cut = {});
    /// The bake fails if an element is missing.
    void Write(const TBakeOutput& output) const;

private:
    struct TPlace {
        int x = 0, y = 0;
    };

    TPlace Paste(const TImage& picture);

    TImage texture_{kSkinTextureSize, kSkinTextureSize};
    TPlace cursor_;
    int rowBottom_ = 0;
    std::array<std::string, size_t(SkinElement::Count)> lines_;
};

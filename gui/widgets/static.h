#pragma once

#include "gui/widget.h"

/// A label, on a frame or an image if asked. Showing an image without having one gives a colour swatch.
class GUI_Static : public Base_Widget {
public:
    void Draw(const GUI_Skin& skin) override;
    void OnDoubleClick(Vec2 point) override;

    void SetFramed(bool framed) override { framed_ = framed; }
    bool IsFramed() const override { return framed_; }
    void SetHighlighted(bool highlighted) override { highlighted_ = highlighted; }
    bool IsHighlighted() const override { return highlighted_; }
    void SetImageShown(bool shown) override { imageShown_ = shown; }
    bool IsImageShown() const override { return imageShown_; }
    void SetImage(const TResourceRef& image) override { image_ = image; }
    TResourceRef GetImage() const override { return image_; }
    void SetTextCentred(bool centred) override { centred_ = centred; }
    bool IsTextCentred() const override { return centred_; }

private:
    bool framed_ = false;
    bool imageShown_ = false;
    bool centred_ = false;
    bool highlighted_ = false;
    TResourceRef image_;
};

// The sky box. Fixed function, so that every device has a sky: the device's own matrices place it, and
// mWorldViewProj is there for a replacement with a vertex shader.
float4x4 mWorldViewProj;
float4 Color = {1, 1, 1, 1};

technique SkyBox {
    pass {
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        ColorOp[0] = SelectArg1;
        ColorArg1[0] = Texture;
        ColorOp[1] = Disable;
    }
}

// Over what was drawn before, such as another sky, with the opacity Color.w.
technique SkyBoxBlend {
    pass {
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = true;
        AlphaTestEnable = false;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        TextureFactor = (Color);
        ColorOp[0] = SelectArg1;
        ColorArg1[0] = Texture;
        AlphaOp[0] = SelectArg1;
        AlphaArg1[0] = TFactor;
        ColorOp[1] = Disable;
    }
}

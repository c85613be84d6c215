// The sprites of the particle emitters. Shader model 1, so that they show on every card.
float4x4 matWorldViewProj : register(vs, c0);
float3x3 mRot : register(vs, c4);       // the camera's orientation
float fTime : register(vs, c7);

VertexShader SpriteVS = asm {
    vs_1_1
    def c8, 0.5, 0.75, 0.0027777778, 0
    def c9, 8, -16, 0.225, 1
    dcl_position v0                     // the corner, at -1 or 1
    dcl_normal v1                       // the particle's centre
    dcl_color v2
    dcl_texcoord0 v3
    dcl_texcoord1 v4                    // degrees a second, half the size

    // The angle in turns, within -0.5 to 0.5: x for the sine, y a quarter further for the cosine.
    mul r0.x, v4.x, c7.x
    mad r0.xy, r0.x, c8.z, c8
    frc r1.xy, r0
    sub r0.xy, r1, c8.x

    // This model has no sincos: a parabola, then a correction that leaves an error of 0.001.
    max r1.xy, r0, -r0
    mad r1.xy, r1, c9.y, c9.x
    mul r0.xy, r0, r1
    max r1.xy, r0, -r0
    mad r1.xy, r0, r1, -r0
    mad r0.xy, r1, c9.z, r0

    // Turn and scale the corner, face it to the camera and move it to the particle.
    mul r0.xy, r0, v4.y
    mul r1.xy, v0, r0.y
    mad r1.x, -v0.y, r0.x, r1.x
    mad r1.y, v0.x, r0.x, r1.y
    mov r1.z, c8.w
    m3x3 r2.xyz, r1, c4
    add r2.xyz, r2, v1
    mov r2.w, c9.w

    m4x4 oPos, r2, c0
    mov oD0, v2
    mov oT0.xy, v3
};

// Adds light; the vertex colour is the strength.
technique ParticaleBlend {
    pass {
        VertexShader = (SpriteVS);
        PixelShader = NULL;
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        ColorWriteEnable = Red | Green | Blue;      // light hides nothing in a mirror image, and casts no shadow
        AlphaTestEnable = false;
        ZWriteEnable = false;
        CullMode = None;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        ColorOp[0] = Modulate;
        AlphaOp[0] = Modulate;
    }
}

// Covers what is behind; the vertex alpha is the strength.
technique ParticaleAlpha {
    pass {
        VertexShader = (SpriteVS);
        PixelShader = NULL;
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        CullMode = None;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        ColorOp[0] = Modulate;
        AlphaOp[0] = Modulate;
    }
}

// The terrain, its decals and its shadows. All take g_LayoutLit and one texture, on stage 0.

float4x4 matWorldViewProj : register(vs, c0);
float3x3 mRot : register(vs, c4);
float4x3 mWorldView : register(vs, c7);
float4 Ambient : register(vs, c10);
float4 FogColor : register(vs, c11);
float fgDistance : register(vs, c12);
float4 Dir[4] : register(vs, c13);
float4 DirColor[4] : register(vs, c17);

// Light and haze for each vertex: a pixel is texture * 2 * oD0 + oD1, and oT1.z is the share of the haze.
// Everything that lies on the ground shares this shader, and so has exactly the ground's depth.
VertexShader GroundVS = asm {
    vs_1_1
    def c21, 0, 1, 0.2, 0.8
    def c22, 0.22, 0.15, -0.15, 0.001       // turns and enlarges the second copy; the least fog distance
    def c23, 0.5, 0, 0, 0
    dcl_position v0
    dcl_normal v1
    dcl_color v2
    dcl_texcoord v3

    m4x4 oPos, v0, c0
    mov oT0.xy, v3
    mul r0.xy, v3.x, c22
    mad oT1.xy, v3.y, c22.zx, r0

    // Steep ground sees less of the sky.
    m3x3 r0.xyz, v1, c4
    mad r1.w, r0.y, c21.z, c21.w
    mul r1.xyz, r1.w, c10
    dp3 r2.x, r0, -c13
    dp3 r2.y, r0, -c14
    dp3 r2.z, r0, -c15
    dp3 r2.w, r0, -c16
    max r2, r2, c21.x
    mad r1.xyz, r2.x, c17, r1
    mad r1.xyz, r2.y, c18, r1
    mad r1.xyz, r2.z, c19, r1
    mad r1.xyz, r2.w, c20, r1
    mul r1.xyz, r1, v2

    // The haze is (distance / fgDistance) squared.
    mov r3.w, c12.x
    max r3.w, r3.w, c22.w
    rcp r3.w, r3.w
    m4x3 r4.xyz, v0, c7
    mul r4.xyz, r4, r3.w
    dp3 r4.w, r4, r4
    min r4.w, r4.w, c21.y
    mad r1.xyz, r1, -r4.w, r1
    mul oD0.xyz, r1, c23.x
    mov oD0.w, v2.w
    mul oD1, r4.w, c11
    mov oT1.z, r4.w
};

technique Terra {
    pass {
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        VertexShader = (GroundVS);
        PixelShader = asm {
            ps_2_0
            def c0, 0.45, 1, 2, 0           // the share of the large copy, which hides the tiling
            dcl t0.xy
            dcl t1.xy
            dcl v0.xyz
            dcl v1.xyz
            dcl_2d s0
            texld r0, t0, s0
            texld r1, t1, s0
            lrp r2.xyz, c0.x, r1, r0
            mul r2.xyz, r2, v0
            mad r2.xyz, r2, c0.z, v1
            mov r2.w, c0.y
            mov oC0, r2
        };
    }
}

// Adds one material's share to a triangle that the black base material has given its haze.
technique TerraBlend {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = One;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        VertexShader = (GroundVS);
        PixelShader = asm {
            ps_2_0
            def c0, 0.45, 0, 2, 0
            dcl t0.xy
            dcl t1.xy
            dcl v0
            dcl_2d s0
            texld r0, t0, s0
            texld r1, t1, s0
            lrp r2.xyz, c0.x, r1, r0
            mul r2.xyz, r2, v0
            mul r2.xyz, r2, c0.z
            mov r2.w, v0.w
            mov oC0, r2
        };
    }
}

// A decal. The code that draws it chooses border addressing.
technique TerraBlendAlpha {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        BorderColor[0] = 0;
        VertexShader = (GroundVS);
        PixelShader = asm {
            ps_2_0
            def c0, 2, 0, 0, 0
            dcl t0.xy
            dcl v0
            dcl v1.xyz
            dcl_2d s0
            texld r0, t0, s0
            mul r0, r0, v0
            mad r0.xyz, r0, c0.x, v1
            mov oC0, r0
        };
    }
}

// The three again for cards without shader model 2: one copy of the texture, and the fixed pixel stages.

technique TerraPlain {
    pass {
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        ColorOp[0] = Modulate2X;
        SpecularEnable = true;
        VertexShader = (GroundVS);
    }
}

technique TerraBlendPlain {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = One;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        ColorOp[0] = Modulate2X;
        AlphaOp[0] = SelectArg2;
        VertexShader = (GroundVS);
    }
}

technique TerraBlendAlphaPlain {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        BorderColor[0] = 0;
        ColorOp[0] = Modulate2X;
        AlphaOp[0] = Modulate;
        SpecularEnable = true;
        VertexShader = (GroundVS);
    }
}

// In the three techniques below the texture coordinates span the terrain once. In the first two the view is the
// first light's.

// Replaces whatever depth there is by that of the ground nearest to the light.
technique ShadowDepth {
    pass {
        ColorWriteEnable = 0;
        ZFunc = Always;
        ZWriteEnable = true;
        AlphaTestEnable = false;
        VertexShader = asm {
            vs_2_0
            dcl_position v0
            m4x4 oPos, v0, c0
        };
        PixelShader = asm {
            ps_2_0
            def c0, 0, 0, 0, 0
            mov oC0, c0
        };
    }
    pass {
        ZFunc = LessEqual;
    }
}

// Unfolds the ground into the shadow map. Where the texture's alpha shows a model, the map takes away the first
// light's share of the ground's colour.
technique ShadowResolve {
    pass {
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        VertexShader = asm {
            vs_2_0
            def c21, 0, 1, 0.2, 0.8
            def c22, 2, -2, -1.00097656, 1.00097656     // from a texel of 1024 to its pixel
            def c23, 0.5, -0.5, 0.50048828, 0.001       // and back; the least light
            def c24, 0.0004, 0.0011, -0.0004, -0.0011   // the taps, on a turned square
            dcl_position v0
            dcl_normal v1
            dcl_texcoord v2

            mad oPos.xy, v2, c22, c22.zw
            mov oPos.zw, c21.xxxy

            m4x4 r0, v0, c0
            mad r0.xy, r0, c23, c23.z
            add oT0.xy, r0, c24
            add oT1.xy, r0, c24.yz
            add oT2.xy, r0, c24.zw
            add oT3.xy, r0, c24.wx

            m3x3 r0.xyz, v1, c4
            mad r1.w, r0.y, c21.z, c21.w
            mul r1.xyz, r1.w, c10
            dp3 r2.x, r0, -c13
            dp3 r2.y, r0, -c14
            dp3 r2.z, r0, -c15
            dp3 r2.w, r0, -c16
            max r2, r2, c21.x
            mul r3.xyz, r2.x, c17
            add r1.xyz, r1, r3
            mad r1.xyz, r2.y, c18, r1
            mad r1.xyz, r2.z, c19, r1
            mad r1.xyz, r2.w, c20, r1
            max r1.xyz, r1, c23.w
            rcp r1.x, r1.x
            rcp r1.y, r1.y
            rcp r1.z, r1.z
            mul oD0.xyz, r3, r1
        };
        PixelShader = asm {
            ps_2_0
            def c0, 0.225, 1, 0, 0          // a tenth of the light gets through
            dcl t0.xy
            dcl t1.xy
            dcl t2.xy
            dcl t3.xy
            dcl v0.xyz
            dcl_2d s0
            texld r0, t0, s0
            texld r1, t1, s0
            texld r2, t2, s0
            texld r3, t3, s0
            add r0.w, r0.w, r1.w
            add r0.w, r0.w, r2.w
            add r0.w, r0.w, r3.w
            mul r0.w, r0.w, c0.x
            mad r0.xyz, -r0.w, v0, c0.y
            mov r0.w, c0.y
            mov oC0, r0
        };
    }
}

// Multiplies the ground by the shadow map, so it can only darken.
technique TerraShadow {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = Zero;
        DestBlend = SrcColor;
        AlphaTestEnable = false;
        ZWriteEnable = false;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        VertexShader = (GroundVS);
        PixelShader = asm {
            ps_2_0
            def c0, 1, 1, 1, 1
            dcl t0.xy
            dcl t1.xyz
            dcl_2d s0
            texld r0, t0, s0
            lrp r1, t1.z, c0, r0            // the haze lies in front of the shadow
            mov oC0, r1
        };
    }
}

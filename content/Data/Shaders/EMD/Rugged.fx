// Rock whose light is baked into a large, coarse texture. The material's second layer, a tiled grain about
// middle grey, keeps it sharp from near by.
float4x4 matWorldViewProj : register(vs, c0);
float4 Color : register(vs, c4) = {1, 1, 1, 1};

technique RenderEMD {
    pass {
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        ColorOp[0] = Modulate;
        AlphaOp[0] = SelectArg2;
        AlphaArg2[0] = Diffuse;
        ColorOp[1] = Modulate2X;
        ColorArg1[1] = Texture;
        ColorArg2[1] = Current;
        AlphaOp[1] = SelectArg2;
        AlphaArg2[1] = Current;
        TexCoordIndex[1] = 1;
        AddressU[1] = Wrap;
        AddressV[1] = Wrap;
        VertexShader = asm {
            vs_1_1
            def c5, 20, 10, 0, 0            // repeats of the grain across the first layer
            dcl_position v0
            dcl_texcoord v1
            m4x4 oPos, v0, c0
            mov oD0, c4
            mov oT0.xy, v1
            mul oT1.xy, v1, c5
        };
    }
}

// A model's texture times its colour, unlit. Every device draws models with this when it can run nothing
// better, so it keeps to vertex shader 1.1 and the fixed pixel stages.
float4x4 matWorldViewProj : register(vs, c0);
float4 Color : register(vs, c4) = {1, 1, 1, 1};
float4x3 Bones[55] : register(vs, c32);

technique RenderEMD {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = true;
        AlphaFunc = GreaterEqual;
        ColorOp[0] = Modulate;
        AlphaOp[0] = Modulate;
        ColorOp[1] = Disable;
        VertexShader = asm {
            vs_1_1
            dcl_position v0
            dcl_texcoord v1
            m4x4 oPos, v0, c0
            mov oD0, c4
            mov oT0.xy, v1
        };
    }
}

technique RenderEMD_Anim {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = true;
        AlphaFunc = GreaterEqual;
        ColorOp[0] = Modulate;
        AlphaOp[0] = Modulate;
        ColorOp[1] = Disable;
        VertexShader = asm {
            vs_1_1
            def c31, 3, 1, 0, 0
            dcl_position v0
            dcl_texcoord v1
            dcl_blendweight v2
            dcl_blendindices v3
            mul r1, v3, c31.x               // three registers a bone

            mov a0.x, r1.x
            m4x3 r2.xyz, v0, c[a0.x + 32]
            mul r0.xyz, r2, v2.x
            mov a0.x, r1.y
            m4x3 r2.xyz, v0, c[a0.x + 32]
            mad r0.xyz, r2, v2.y, r0
            mov a0.x, r1.z
            m4x3 r2.xyz, v0, c[a0.x + 32]
            mad r0.xyz, r2, v2.z, r0
            mov a0.x, r1.w
            m4x3 r2.xyz, v0, c[a0.x + 32]
            mad r0.xyz, r2, v2.w, r0
            mov r0.w, c31.y

            m4x4 oPos, r0, c0
            mov oD0, c4
            mov oT0.xy, v1
        };
    }
}

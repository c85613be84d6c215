// A shaft of light in the air: a cone that adds its texture, most where the eye looks through its middle.
float4x4 matWorldViewProj : register(vs, c0);
float4x3 mWorld : register(vs, c4);
float4 view_position : register(vs, c7);
float4 Color : register(vs, c8) = {1, 1, 1, 1};

technique RenderEMD {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = One;
        ColorWriteEnable = Red | Green | Blue;      // light hides nothing in a mirror image, and casts no shadow
        AlphaTestEnable = false;
        ZWriteEnable = false;
        VertexShader = asm {
            vs_2_0
            dcl_position v0
            dcl_normal v1
            dcl_texcoord v2
            m4x4 oPos, v0, c0
            m4x3 r0.xyz, v0, c4
            sub oT1.xyz, c7, r0
            m3x3 r1.xyz, v1, c4
            mov oT2.xyz, r1
            mov oT0.xy, v2
            mul oD0, c8, c8.w
        };
        PixelShader = asm {
            ps_2_0
            dcl v0
            dcl t0.xy
            dcl t1.xyz
            dcl t2.xyz
            dcl_2d s0
            texld r0, t0, s0
            nrm r1.xyz, t1
            nrm r2.xyz, t2
            dp3 r1.w, r1, r2
            mul r1.w, r1.w, r1.w
            mul r0, r0, v0
            mul r0, r0, r1.w
            mov oC0, r0
        };
    }
}

// A model lit at each pixel by an ambient colour and four direction lights. The light is worked out in world
// space, so it stays right when the water mirrors the view.
float4x4 matWorldViewProj : register(vs, c0);
float3x3 mRot : register(vs, c4);
float4x3 Bones[55] : register(vs, c32);

float4 Color : register(ps, c0) = {1, 1, 1, 1};
float4 Ambient : register(ps, c1) = {1, 1, 1, 1};
float4 Dir[4] : register(ps, c2);           // the way in which each light shines
float4 DirColor[4] : register(ps, c6);
float Untextured : register(ps, c10);

PixelShader Light = asm {
    ps_2_0
    dcl t0.xy
    dcl t1.xyz
    dcl_2d s0
    texld r0, t0, s0
    max r0, r0, c10.x                       // white in place of a missing texture
    nrm r1.xyz, t1

    dp3_sat r2.x, -r1, c2
    dp3_sat r2.y, -r1, c3
    dp3_sat r2.z, -r1, c4
    dp3_sat r2.w, -r1, c5
    mov r3.xyz, c1
    mad r3.xyz, r2.x, c6, r3
    mad r3.xyz, r2.y, c7, r3
    mad r3.xyz, r2.z, c8, r3
    mad r3.xyz, r2.w, c9, r3

    mul r0.xyz, r0, r3
    mul r0, r0, c0
    mov oC0, r0
};

technique RenderEMD {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = true;
        AlphaFunc = GreaterEqual;
        VertexShader = asm {
            vs_2_0
            dcl_position v0
            dcl_texcoord v1
            dcl_normal v2
            m4x4 oPos, v0, c0
            mov oT0.xy, v1
            m3x3 oT1.xyz, v2, c4
        };
        PixelShader = (Light);
    }
}

technique RenderEMD_Anim {
    pass {
        AlphaBlendEnable = true;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AlphaTestEnable = true;
        AlphaFunc = GreaterEqual;
        VertexShader = asm {
            vs_2_0
            def c31, 3, 1, 0, 0
            dcl_position v0
            dcl_texcoord v1
            dcl_normal v2
            dcl_blendweight v3
            dcl_blendindices v4
            mul r0, v4, c31.x               // three registers a bone
            mova a0, r0

            // r1 to r3: the weighted sum of the four bones' matrices
            mul r1, c[a0.x + 32], v3.x
            mul r2, c[a0.x + 33], v3.x
            mul r3, c[a0.x + 34], v3.x
            mad r1, c[a0.y + 32], v3.y, r1
            mad r2, c[a0.y + 33], v3.y, r2
            mad r3, c[a0.y + 34], v3.y, r3
            mad r1, c[a0.z + 32], v3.z, r1
            mad r2, c[a0.z + 33], v3.z, r2
            mad r3, c[a0.z + 34], v3.z, r3
            mad r1, c[a0.w + 32], v3.w, r1
            mad r2, c[a0.w + 33], v3.w, r2
            mad r3, c[a0.w + 34], v3.w, r3

            m4x3 r0.xyz, v0, r1
            mov r0.w, c31.y
            m4x4 oPos, r0, c0
            mov oT0.xy, v1
            m3x3 r4.xyz, v2, r1
            m3x3 oT1.xyz, r4, c4
        };
        PixelShader = (Light);
    }
}

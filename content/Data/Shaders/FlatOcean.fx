// Calm water; see docs/nodes/water.md. Its vertices are 128 units apart, so nearly all is done for each pixel.
// Stages: 0 the wave map, 1 the sky's cube map, 2 the mirror image.
float4x4 view_proj_matrix : register(vs, c0);
float4x4 loc_matrix : register(vs, c4);
float4 view_position : register(vs, c8);
float3 sun_vec : register(ps, c0);
float3 waterColor : register(ps, c1);
float power : register(ps, c2);
float freshnelK : register(vs, c9);
float bump_scale : register(vs, c10);

VertexShader SurfaceVS = asm {
    vs_2_0
    def c20, 0, 1, 0.5, 0.001
    def c21, 0.001, -2, 0, 0            // the rim: from 2000 to 3000 units
    def c22, 0.1, -0.08, -2.35, 0.36   // ripples: repeats a unit; level per doubled square height, at 1; strength
    def c23, 3.5, 0.01, 0, 0            // Fresnel: exponent, least exponent
    dcl_position v0

    m4x3 r0.xyz, v0, c4                 // r0: in the world
    add r1.xyz, c8, -r0                 // r1: to the eye
    mad r2.x, r1.x, r1.x, c20.w
    mad r2.x, r1.z, r1.z, r2.x
    rsq r2.x, r2.x
    rcp r2.x, r2.x

    // The tiles end short of the horizon, so their outer ring rises to it.
    mad r2.x, r2.x, c21.x, c21.y
    max r2.x, r2.x, c20.x
    min r2.x, r2.x, c20.y
    mul r2.y, r2.x, r2.x
    mov r4, v0
    mul r4.y, r2.y, c8.y
    m4x4 r5, r4, c0
    mov oPos, r5
    add r1.y, r1.y, -r4.y
    mov oT0.xyz, r1

    add r6.x, r5.w, r5.x
    add r6.y, r5.w, -r5.y
    mul oT2.xy, r6, c20.z
    mov oT2.w, r5.w
    mov r6.x, c9.x
    mul r6.x, r6.x, c23.x
    max oT2.z, r6.x, c23.y

    // Ripples: where they lie, their level before distance, and their strength.
    mul oT1.xy, r0.xzzz, c22.x
    mov r6.x, c8.y
    mad r6.x, r6.x, r6.x, c20.y
    log r6.x, r6.x
    mad oT1.z, r6.x, c22.y, c22.z
    mad r6.x, -r2.x, c22.w, c22.w
    mul oT1.w, r6.x, c10.x
};

PixelShader SurfacePS = asm {
    ps_2_0
    def c10, 0.32, 0.3, 0.25, -0.5     // ripple level: per doubled square distance, least; next level
    def c11, 0.85, 0.13, 1, 0            // Fresnel: range, least
    def c12, 0.05, 0.2, 0.005, 1        // mirror wobble: sideways, upright; fading of ripples with distance
    def c13, 1000, -1000, 0, 0          // glitter: narrowness twice
    def c15, 2.3, 1.5, 0.8, 0           // its gain: a low light is warmer than the sky round it
    def c14, 0.75, 0.3, 0, 0            // opacity: range, least
    dcl t0.xyz
    dcl t1
    dcl t2
    dcl_2d s0
    dcl_cube s1
    dcl_2d s2

    dp3 r0.w, t0, t0
    rsq r1.w, r0.w
    mul r0.xyz, t0, r1.w                // r0: to the eye
    mul r6.w, r0.w, r1.w
    mad r6.w, r6.w, c12.z, c12.w
    rcp r6.w, r6.w
    mul r6.w, r6.w, t1.w                // r6.w: the ripples' strength here

    // The wave map has no smaller levels. Instead it is laid out four times larger at each level of distance,
    // and two neighbouring levels are mixed.
    log r0.w, r0.w
    mad r0.w, r0.w, c10.x, t1.z
    max r0.w, r0.w, c10.y
    frc r5.w, r0.w
    add r0.w, r5.w, -r0.w
    exp r0.w, r0.w
    mul r0.w, r0.w, r0.w
    mul r1.xy, t1, r0.w
    mul r2.xy, r1, c10.z
    texld r1, r1, s0
    texld r2, r2, s0
    lrp r3.xyz, r5.w, r2, r1
    add r3.xyz, r3, c10.w
    mul r3.xyz, r3, r6.w
    mov r3.y, c11.z
    nrm r1.xyz, r3                      // r1: the normal

    dp3 r1.w, r1, r0
    add r2.w, r1.w, r1.w
    mad r2.xyz, r1, r2.w, -r0
    abs r2.y, r2.y                      // r2: the mirrored ray, kept above the horizon

    add r4.y, r1.w, -r0.y
    mov r4.x, r1.x
    mul r4.xy, r4, c12
    rcp r4.w, t2.w
    mad r4.xy, t2, r4.w, r4
    texld r3, r2, s1                    // r3: sky
    texld r4, r4, s2                    // r4: mirror image, on a ground of waterColor

    // The cube map cannot hold the sun's real brightness; give it back, in the sky's colour there.
    dp3 r2.w, r2, c0
    mad r2.w, r2.w, c13.x, c13.y
    exp r2.w, r2.w
    mul r2.xyz, r2.w, c15
    mad r3.xyz, r3, r2, r3
    add r3.xyz, r3, -c1
    mad r3.xyz, r3, -r4.w, r3
    add r3.xyz, r3, r4

    add_sat r1.w, c11.z, -r1.w
    pow r2.w, r1.w, t2.z
    mad r2.w, r2.w, c11.x, c11.y
    mul_sat r2.w, r2.w, c2.x
    lrp r0.xyz, r2.w, r3, c1

    // The flatter the look, the less gets through.
    mul r1.w, r1.w, r1.w
    mad r0.w, r1.w, c14.x, c14.y
    mov oC0, r0
};

technique FlatOcean {
    pass {
        ZEnable = true;
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        MipFilter[0] = None;
        AddressU[1] = Clamp;
        AddressV[1] = Clamp;
        MipFilter[1] = None;
        AddressU[2] = Clamp;
        AddressV[2] = Clamp;
        MipFilter[2] = None;
        VertexShader = (SurfaceVS);
        PixelShader = (SurfacePS);
    }
}

technique FlatOceanBlend {
    pass {
        ZEnable = true;
        AlphaBlendEnable = true;
        AlphaTestEnable = false;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        MipFilter[0] = None;
        AddressU[1] = Clamp;
        AddressV[1] = Clamp;
        MipFilter[1] = None;
        AddressU[2] = Clamp;
        AddressV[2] = Clamp;
        MipFilter[2] = None;
        VertexShader = (SurfaceVS);
        PixelShader = (SurfacePS);
    }
}

// The open sea and the textures projected onto it; see docs/nodes/water.md.
// Stages: 0 the wave map, 1 the sky's cube map, 2 the mirror image, 3 the foam.
float4x4 view_proj_matrix : register(vs, c0);
float4x4 loc_matrix : register(vs, c4);
float4 view_position : register(vs, c8);
float3 waterColor : register(vs, c9);
float3 waterColor2 : register(vs, c10) : register(ps, c2);
float penaPow : register(vs, c11);
float3 sun_vec : register(ps, c0);
float refPow : register(ps, c1);

float proj_x : register(vs, c12);
float proj_z : register(vs, c13);
float proj_size : register(vs, c14) = 1;
float proj_angle : register(vs, c15);
float proj_tile : register(vs, c16) = 1;

VertexShader SurfaceVS = asm {
    vs_2_0
    def c20, 0, 1, 0.5, 0.001
    def c21, 0.0034483, -1.3793103, 4000, 0     // the rim: 400 to 690 patch units go out to 4000
    def c22, -0.004, 1.6, 0, 0                  // the waves lie down between 150 and 400
    def c23, 0.33, 0.8, 0.075, 0.01             // swell: steepness; lean: loss at the rim, at most, growth
    def c24, 0.1, -0.16, -2.35, 0.25           // ripples: repeats a unit; level per doubled height, at 1; warp
    def c25, 0.72, 0.005, 0.24, 0.012          // ripples: strength, fading; mirror wobble, its fading
    def c26, 0.06, 0.04, 0.15, 0                // scattered light: at rest, per height, per slope
    def c27, 6, 0.7, 0.3, 3.6                   // foam: repeats; cover per height, at rest, per penaPow
    dcl_position v0
    dcl_normal v1
    dcl_texcoord v2

    m4x3 r0.xyz, v0, c4                 // r0: in the world
    add r1.xyz, r0, -c8                 // r1: from the eye
    mad r2.x, r1.x, r1.x, c20.w
    mad r2.x, r1.z, r1.z, r2.x
    rsq r2.y, r2.x
    rcp r2.x, r2.y                      // r2: distance over the water, its inverse, 1 / scale, in patch units
    rcp r2.z, c4.x
    mul r2.w, r2.x, r2.z

    // Far waves are smaller than a pixel, and would only flicker.
    mad r3.x, r2.w, c22.x, c22.y
    max r3.x, r3.x, c20.x
    min r7.w, r3.x, c20.y               // r7.w: how much of the swell the distance leaves
    mov r4, v0
    mul r4.y, v0.y, r7.w                // r4: in the patch

    // The tiles end well short of the horizon, so their outer ring is drawn out and finally up to it.
    mad r3.x, r2.w, c21.x, c21.y
    max r3.x, r3.x, c20.x
    min r3.x, r3.x, c20.y               // r3.x: 0 inside the rim, 1 at the horizon
    mul r3.y, r3.x, r3.x
    mul r3.z, r3.y, r3.x
    mul r3.w, r3.z, r3.z
    mul r5.w, r2.y, c21.z
    add r5.w, r5.w, -c20.y
    max r5.w, r5.w, c20.x
    mul r5.xz, r5.w, r3.z
    mov r5.y, -r3.w
    mul r5.xyz, r5, r1
    mad r4.xyz, r5, r2.z, r4
    m4x4 oPos, r4, c0
    add r0.xyz, r0, r5
    add r5.xyz, r1, r5
    mov oT0.xyz, -r5                    // to the eye

    // The mirror image belongs to the level surface, whatever the wave does.
    mov r4.y, c20.x
    m4x4 r5, r4, c0
    add r6.x, r5.w, r5.x
    add r6.y, r5.w, -r5.y
    mul oT3.xy, r6, c20.z
    mov oT3.w, r5.w
    mul r6.x, r2.x, c25.w
    add r6.x, r6.x, c20.y
    rcp r6.x, r6.x
    mul oT3.z, r6.x, c25.z

    // The normal of the swell.
    rcp r6.x, v1.y
    mul r6.x, r6.x, c23.x
    mul r6.x, r6.x, r7.w
    mul r7.xyz, v1, r6.x
    mov r7.y, c20.x                     // r7: its tilt
    // From afar one sees only the faces of waves that lean towards the eye. They mirror a higher sky, less
    // strongly, and make a sea darker than the horizon; at the very rim it melts into that.
    mul r6.x, r2.x, c23.w
    mul r6.x, r6.x, c23.z
    min r6.x, r6.x, c23.z
    mul r6.y, r3.x, c23.y
    mad r6.y, r6.y, -r6.x, r6.x
    // A face that is seen cannot really turn its back on the eye, as the smoothed normal of a crest may.
    mov r8.xyz, r7
    mov r8.y, c20.y
    dp3 r6.z, r8, r1
    mul r6.z, r6.z, r2.y
    max r6.z, r6.z, c20.x
    add r6.y, r6.y, r6.z
    mul r6.y, r6.y, r2.y
    mad oT2.xz, -r1, r6.y, r7
    mov oT2.y, c20.y

    // Ripples: where they lie, their level before distance, and their strength.
    mul r6.xy, r0.xzzz, c24.x
    mad oT1.xy, r7.xzzz, c24.w, r6
    add r6.x, c8.y, -r0.y
    mad r6.x, r6.x, r6.x, c20.y
    log r6.x, r6.x
    mul r6.x, r6.x, c20.z
    mad oT1.z, r6.x, c24.y, c24.z
    mul r6.x, r2.x, c25.y
    add r6.x, r6.x, c20.y
    rcp r6.x, r6.x
    mad r6.x, r6.x, -r3.z, r6.x
    mul oT1.w, r6.x, c25.x

    // The water's own colour: light comes through the crests and the faces turned to the eye.
    mul r6.y, v0.y, r7.w
    dp3 r6.z, r7, -r1
    mul r6.z, r6.z, r2.y
    mad r6.x, r6.y, c26.y, c26.x
    mad r6.x, r6.z, c26.z, r6.x
    max r6.x, r6.x, c20.x
    mul r8.xyz, c10, r6.x
    add oD0.xyz, r8, c9
    mov oD0.w, c20.y

    // Foam rides on the crests.
    mul oT4.xy, v2, c27.x
    mad r6.x, v0.y, c27.y, c27.z
    mul r6.x, r6.x, c11.x
    mul r6.x, r6.x, r7.w
    mul r6.x, r6.x, c27.w
    min oT4.z, r6.x, c20.y
};

technique Ocean {
    pass {
        ZEnable = true;
        ZWriteEnable = true;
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
        MipFilter[3] = Point;
        VertexShader = (SurfaceVS);
        PixelShader = asm {
            ps_2_0
            def c10, 0.32, 0.3, 0.25, -0.5     // ripple level: per doubled square distance, least; next level
            def c11, 0.9, 0.12, 1, 0.15         // Fresnel: range, least; more for the mirror image
            def c12, 0.3, 0.45, -0.3, -0.03     // sideways wobble; the foam's tint; rebound of low rays; upward wobble
            def c13, 520, -520, 0, 0.22         // glitter: narrowness twice; the foam's whiteness
            def c15, 2.8, 1.35, 0.85, 0           // the glitter's gain: a low light is warmer than the sky round it
            def c14, -1, 1.1, 0.6, 0            // foam: threshold, hardness, gloss
            dcl v0
            dcl t0.xyz
            dcl t1
            dcl t2.xyz
            dcl t3
            dcl t4.xyz
            dcl_2d s0
            dcl_cube s1
            dcl_2d s2
            dcl_2d s3

            dp3 r0.w, t0, t0
            rsq r1.w, r0.w
            mul r0.xyz, t0, r1.w                // r0: to the eye

            // The wave map has no smaller levels. Instead it is laid out four times larger at each level of
            // distance, and two neighbouring levels are mixed.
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
            texld r6, t4, s3                    // r6: foam
            lrp r3.xyz, r5.w, r2, r1
            add r3.xyz, r3, c10.w
            mul r3.xyz, r3, t1.w
            add r3.xyz, r3, t2
            nrm r1.xyz, r3                      // r1: the normal

            dp3 r1.w, r1, r0
            add r2.w, r1.w, r1.w
            mad r2.xyz, r1, r2.w, -r0
            mul r2.w, r2.y, c12.z
            max r2.y, r2.y, r2.w                   // r2: the mirrored ray, kept above the horizon

            add r4.y, r1.w, -r0.y
            max r4.y, r4.y, c12.w               // hardly upwards: above a shore the picture is empty
            mul r4.x, r1.x, c12.x
            mul r4.xy, r4, t3.z
            rcp r4.w, t3.w
            mad r4.xy, t3, r4.w, r4
            texld r3, r2, s1                    // r3: sky
            texld r4, r4, s2                    // r4: mirror image

            // The cube map cannot hold the sun's real brightness; give it back, in the sky's colour there.
            dp3 r2.w, r2, c0
            mad r2.w, r2.w, c13.x, c13.y
            exp r2.w, r2.w
            mul r2.xyz, r2.w, c15
            mad r3.xyz, r3, r2, r3
            mad r3.xyz, r3, -r4.w, r3
            add r3.xyz, r3, r4

            add_sat r1.w, c11.z, -r1.w
            mul r2.w, r1.w, r1.w
            mul r1.w, r2.w, r2.w
            mad r1.w, r1.w, c11.x, c11.y
            mad r1.w, r4.w, c11.w, r1.w
            mul_sat r1.w, r1.w, c1.x
            lrp r0.xyz, r1.w, r3, v0

            add r6.w, r6.x, t4.z
            add r6.w, r6.w, c14.x
            mul_sat r6.w, r6.w, c14.y
            mov r2.xyz, c2
            dp3 r2.w, r2, c13.w
            mad r2.xyz, r2, c12.y, r2.w
            mad r2.xyz, r0, c14.z, r2
            lrp r1.xyz, r6.w, r2, r0
            mov r1.w, c11.z
            mov oC0, r1
        };
    }
}

// The same waves as SurfaceVS makes, but not drawn out at the rim: a picture keeps its place.
VertexShader ProjectionVS = asm {
    vs_2_0
    def c20, 0, 1, 0.5, 0.001
    def c22, -0.004, 1.6, 0, 0
    def c28, 0.1591549, 0.5, 6.2831853, -3.1415927
    def c29, -0.0000015500992, -0.000021701389, 0.0026041667, 0.00026041668   // what sincos needs
    def c30, -0.020833334, -0.125, 1, 0.5
    dcl_position v0

    m4x3 r0.xyz, v0, c4                 // r0: in the world
    add r1.xyz, r0, -c8
    mad r2.x, r1.x, r1.x, c20.w
    mad r2.x, r1.z, r1.z, r2.x
    rsq r2.y, r2.x
    rcp r2.x, r2.y
    rcp r2.z, c4.x
    mul r2.w, r2.x, r2.z
    mad r3.x, r2.w, c22.x, c22.y
    max r3.x, r3.x, c20.x
    min r3.x, r3.x, c20.y
    mov r4, v0
    mul r4.y, v0.y, r3.x
    m4x4 oPos, r4, c0

    // The projected square, and its tiled second layer.
    mov r6.x, c15.x
    mad r6.x, r6.x, c28.x, c28.y
    frc r6.x, r6.x
    mad r6.x, r6.x, c28.z, c28.w
    sincos r8.xy, r6.x, c29, c30
    add r6.x, r0.x, -c12.x
    add r6.y, r0.z, -c13.x
    rcp r6.z, c14.x
    mul r6.xy, r6, r6.z
    mul r9.xy, r6.x, r8
    mad r9.x, r6.y, r8.y, r9.x
    mad r9.y, -r6.y, r8.x, r9.y
    add r9.xy, r9, c20.z
    mov oT0.xy, r9
    mul oT1.xy, r9, c16.x
};

// Stage 0 over the waves, by its alpha.
technique OceanProj {
    pass {
        ZWriteEnable = false;
        DepthBias = -0.00001;
        AlphaBlendEnable = true;
        AlphaTestEnable = false;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        VertexShader = (ProjectionVS);
        PixelShader = asm {
            ps_2_0
            dcl t0.xy
            dcl_2d s0
            texld r0, t0, s0
            mov oC0, r0
        };
    }
}

// The same, broken up by the red of the tiled stage 1, as foam is.
technique OceanProj2Layer {
    pass {
        ZWriteEnable = false;
        DepthBias = -0.00001;
        AlphaBlendEnable = true;
        AlphaTestEnable = false;
        SrcBlend = SrcAlpha;
        DestBlend = InvSrcAlpha;
        VertexShader = (ProjectionVS);
        PixelShader = asm {
            ps_2_0
            def c10, 2, 0.15, 0, 0
            dcl t0.xy
            dcl t1.xy
            dcl_2d s0
            dcl_2d s1
            texld r0, t0, s0
            texld r1, t1, s1
            mad r1.x, r1.x, c10.x, c10.y
            mul_sat r0.w, r0.w, r1.x
            mov oC0, r0
        };
    }
}

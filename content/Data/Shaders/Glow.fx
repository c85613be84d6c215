// Adds a soft halo around the bright parts of the picture. Stage 0 holds a 512 x 512 copy of the picture.

// The brightness that counts as middle grey: the lower, the more of the picture glows.
float fLuminance : register(ps, c0) = 0.08;
// How far above the threshold white lies: the lower, the sooner the glow reaches its full strength.
float fWhiteCutoff : register(ps, c1) = 0.9;
float fPower : register(ps, c2) = 1;

technique Glow {
    pass {
        ZEnable = false;
        AlphaTestEnable = false;
        FogEnable = false;
        CullMode = None;
        // A screen blend, which brightens without clipping.
        AlphaBlendEnable = true;
        SrcBlend = One;
        DestBlend = InvSrcColor;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        MinFilter[0] = Linear;
        MagFilter[0] = Linear;
        PixelShader = asm {
            ps_2_0
            // Eight offsets on a spiral, each sampled on both sides of the pixel.
            def c3,  0.00190,  0.00100, 0, 0
            def c4, -0.00220,  0.00510, 0, 0
            def c5, -0.00590, -0.00380, 0, 0
            def c6,  0.00160, -0.01120, 0, 0
            def c7,  0.00980, -0.00420, 0, 0
            def c8,  0.00790,  0.01310, 0, 0
            def c9, -0.00870,  0.01650, 0, 0
            def c10, 0.01650,  0.00560, 0, 0
            def c11, 0.18, 0.001, -1.5, 0           // middle grey; the least divisor; the threshold
            def c12, 0.045, 0, 0, 0                 // a tap's weight at power 1
            dcl t0.xy
            dcl_2d s0

            // A tap counts as (colour * exposure - threshold) / fWhiteCutoff, which is colour * r9.x + r9.y.
            mov r10, c11
            max r9.x, c0.x, r10.y
            max r9.y, c1.x, r10.y
            rcp r9.x, r9.x
            rcp r9.y, r9.y
            mul r9.x, r9.x, r9.y
            mul r9.x, r9.x, r10.x
            mul r9.y, r9.y, r10.z

            add r0.xy, t0, c3
            add r1.xy, t0, -c3
            add r2.xy, t0, c4
            add r3.xy, t0, -c4
            add r4.xy, t0, c5
            add r5.xy, t0, -c5
            add r6.xy, t0, c6
            add r7.xy, t0, -c6
            texld r0, r0, s0
            texld r1, r1, s0
            texld r2, r2, s0
            texld r3, r3, s0
            texld r4, r4, s0
            texld r5, r5, s0
            texld r6, r6, s0
            texld r7, r7, s0
            mad_sat r0, r0, r9.x, r9.y
            mad_sat r1, r1, r9.x, r9.y
            mad_sat r2, r2, r9.x, r9.y
            mad_sat r3, r3, r9.x, r9.y
            mad_sat r4, r4, r9.x, r9.y
            mad_sat r5, r5, r9.x, r9.y
            mad_sat r6, r6, r9.x, r9.y
            mad_sat r7, r7, r9.x, r9.y
            add r8, r0, r1
            add r8, r8, r2
            add r8, r8, r3
            add r8, r8, r4
            add r8, r8, r5
            add r8, r8, r6
            add r8, r8, r7

            add r0.xy, t0, c7
            add r1.xy, t0, -c7
            add r2.xy, t0, c8
            add r3.xy, t0, -c8
            add r4.xy, t0, c9
            add r5.xy, t0, -c9
            add r6.xy, t0, c10
            add r7.xy, t0, -c10
            texld r0, r0, s0
            texld r1, r1, s0
            texld r2, r2, s0
            texld r3, r3, s0
            texld r4, r4, s0
            texld r5, r5, s0
            texld r6, r6, s0
            texld r7, r7, s0
            mad_sat r0, r0, r9.x, r9.y
            mad_sat r1, r1, r9.x, r9.y
            mad_sat r2, r2, r9.x, r9.y
            mad_sat r3, r3, r9.x, r9.y
            mad_sat r4, r4, r9.x, r9.y
            mad_sat r5, r5, r9.x, r9.y
            mad_sat r6, r6, r9.x, r9.y
            mad_sat r7, r7, r9.x, r9.y
            add r8, r8, r0
            add r8, r8, r1
            add r8, r8, r2
            add r8, r8, r3
            add r8, r8, r4
            add r8, r8, r5
            add r8, r8, r6
            add r8, r8, r7

            mul r8, r8, c12.x
            mul r8, r8, c2.x
            mov oC0, r8
        };
    }
}

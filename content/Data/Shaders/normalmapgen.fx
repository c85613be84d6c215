// Turns the wave map's 128 x 128 heights (stage 0) into its normal map: red and blue are the normal's tilt along
// x and z, with 0.5 for none.
technique NormalMap {
    pass {
        ZEnable = false;
        CullMode = None;
        AlphaBlendEnable = false;
        AlphaTestEnable = false;
        MinFilter[0] = Linear;
        MagFilter[0] = Linear;
        AddressU[0] = Wrap;
        AddressV[0] = Wrap;
        VertexShader = NULL;
        PixelShader = asm {
            ps_2_0
            def c0, 0.009, 0, 0, 0          // the reach of the differences along u, and along v
            def c1, 0, 0.009, 0, 0
            def c2, 0.5, 0.5, 0.5, 1
            def c3, 17, 0.55, -0.5, 0       // gain, warp
            dcl t0.xy
            dcl_2d s0

            // The finer octaves repeat within the tile. Bending it along a sine-like curve hides their lattice.
            add r0.x, t0.x, t0.y
            add r0.y, t0.y, -t0.x
            frc r0.xy, r0
            add r0.xy, r0, c3.z
            abs r1.xy, r0
            add r1.xy, r1, c3.z
            mul r0.xy, r0, r1
            mad r4.x, r0.y, c3.y, t0.x
            mad r4.y, r0.x, c3.y, t0.y

            add r0.xy, r4, -c0
            add r1.xy, r4, c0
            add r2.xy, r4, -c1
            add r3.xy, r4, c1
            texld r0, r0, s0
            texld r1, r1, s0
            texld r2, r2, s0
            texld r3, r3, s0
            mov r4, c3.w
            add r4.x, r0.x, -r1.x
            add r4.z, r2.x, -r3.x
            mul r4, r4, c3.x
            add r4, r4, c2
            mov oC0, r4
        };
    }
}

// Blades of grass in the wind. A vertex's position is its offset from the blade's foot, its normal is the foot,
// and v is 0 at the tip. Shader model 1, so that they show on every card.

float4x4 matWorldViewProj : register(vs, c0);
// In seconds. It starts again after 1000, so each frequency below is a whole number of thousandths.
float fTime : register(vs, c4);

technique Grass {
    pass {
        CullMode = None;
        // Cut out, not blended: the blades are drawn in no order. What stays is scaled up to an alpha of 1, or
        // the sky would shine through it in a mirror image.
        AlphaBlendEnable = false;
        AlphaTestEnable = true;
        AlphaFunc = GreaterEqual;
        AlphaRef = 254;
        ColorOp[0] = Modulate;
        AlphaOp[0] = Modulate4X;
        AddressU[0] = Clamp;
        AddressV[0] = Clamp;
        VertexShader = asm {
            vs_1_1
            def c5, 0.173, 0.611, 0, 0          // the frequencies of the gusts and of the flutter; then two
            def c6, -0.031, 0.9, 3.7, 3.7       // angles of the blade's own, a quarter turn apart:
            def c7, -0.019, 0.7, 5.3, 5.3       // their phases along x and along z
            def c8, 0, 0, 0, 0.25
            def c9, 2, -1, 4, 1
            def c10, 0.13, 0.035, 0.1, 0.45     // the sway by gusts, by flutter, at rest; along z
            def c11, 0.2, 0.8, 0.07, 0.664      // the shade towards the root; between blades; cuts at alpha 96
            dcl_position v0
            dcl_normal v1
            dcl_texcoord v2

            // Four sine waves at once, each made of two parabolas.
            mov r0, c8
            mad r0, v1.x, c6, r0
            mad r0, v1.z, c7, r0
            mov r1.x, c4.x
            mad r0, r1.x, c5, r0
            frc r1.xy, r0
            frc r2.xy, r0.zwzw
            mov r1.zw, r2.xyxy
            mad r0, r1, c9.x, c9.y
            max r1, r0, -r0
            mad r0, -r0, r1, r0
            mul r0, r0, c9.z

            // Each blade is turned by its own angle, so that the crosses do not line up.
            mul r1.xy, r0.zw, r0.zw
            add r1.x, r1.x, r1.y
            rsq r1.x, r1.x
            mul r1.xy, r0.zw, r1.x
            mul r2.xz, v0.x, r1.xxy
            mad r2.x, -v0.z, r1.y, r2.x
            mad r2.z, v0.z, r1.x, r2.z
            mov r2.y, v0.y

            mad r3.x, r0.x, c10.x, c10.z
            mad r3.x, r0.y, c10.y, r3.x
            mul r3.x, r3.x, v0.y
            add r2.x, r2.x, r3.x
            mad r2.z, r3.x, c10.w, r2.z

            add r2.xyz, r2, v1
            mov r2.w, c9.w
            m4x4 oPos, r2, c0
            mov oT0.xy, v2

            add r4.x, c9.w, -v2.y
            mad r4.x, r4.x, c11.x, c11.y
            mad oD0.xyz, r0.z, c11.z, r4.x
            mov oD0.w, c11.w
        };
    }
}

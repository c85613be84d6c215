// The least that a Direct3D program does, for the screensaver's start to be measured against: it creates the
// device and presents red frames until it is ended.
#include "benchmarks/window.h"

#include <d3d9.h>

int main()
{
    const HWND window = CreateBenchWindow();
    D3DPRESENT_PARAMETERS present{.BackBufferWidth = 800,
                                  .BackBufferHeight = 600,
                                  .BackBufferFormat = D3DFMT_X8R8G8B8,
                                  .SwapEffect = D3DSWAPEFFECT_DISCARD,
                                  .EnableAutoDepthStencil = TRUE,
                                  .AutoDepthStencilFormat = D3DFMT_D24S8};
    IDirect3D9* direct3d = Direct3DCreate9(D3D_SDK_VERSION);
    IDirect3DDevice9* device = nullptr;
    if (!direct3d || FAILED(direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                                   D3DCREATE_HARDWARE_VERTEXPROCESSING, &present, &device)))
        return 1;
    while (IsWindow(window)) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1, 0);
        device->Present(nullptr, nullptr, nullptr, nullptr);
        PumpMessages();
    }
    device->Release();
    direct3d->Release();
}

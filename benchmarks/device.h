#pragma once

#include "engine/render/render_device.h"

/// Until the device has done all that it was given.
inline void WaitForDevice()
{
    ComPtr<IDirect3DQuery9> done;
    g_RenderDevice.Device()->CreateQuery(D3DQUERYTYPE_EVENT, done.Put());
    done->Issue(D3DISSUE_END);
    while (done->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE)
        SwitchToThread();
}

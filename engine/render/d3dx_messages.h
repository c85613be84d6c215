#pragma once

#include "engine/render/direct3d.h"

#include <cstring>
#include <d3dx9.h>
#include <string>

/// What a D3DX compiler had to say, without the last line end. It may have left no buffer.
inline std::string CompilerMessages(const ComPtr<ID3DXBuffer>& buffer)
{
    if (!buffer)
        return "no message";
    const char* data = static_cast<const char*>(buffer->GetBufferPointer());
    std::string text(data, strnlen(data, buffer->GetBufferSize()));
    text.erase(text.find_last_not_of("\r\n") + 1);
    return text;
}

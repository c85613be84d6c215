#pragma once

#include "audio/api.h"
#include "engine/base/win32.h"
#include "engine/system/files.h"

/// The audio library while it is loaded: its temporary file, its module and its entry points.
class TAudioLibrary {
public:
    /// Writes the image of the DLL to a temporary file and loads that. All is undone with the object.
    explicit TAudioLibrary(ByteView image);
    ~TAudioLibrary();

    /// False when it could not be loaded or lacks an entry point; none may then be called.
    bool Ok() const { return ok_; }

    decltype(&BASS_Init) Init = nullptr;
    decltype(&BASS_Start) Start = nullptr;
    decltype(&BASS_Stop) Stop = nullptr;
    decltype(&BASS_Free) Free = nullptr;
    decltype(&BASS_ErrorGetCode) ErrorGetCode = nullptr;
    decltype(&BASS_GetVolume) GetVolume = nullptr;
    decltype(&BASS_SetVolume) SetVolume = nullptr;
    decltype(&BASS_SetConfig) SetConfig = nullptr;
    decltype(&BASS_Set3DFactors) Set3DFactors = nullptr;
    decltype(&BASS_Apply3D) Apply3D = nullptr;
    decltype(&BASS_SampleLoad) SampleLoad = nullptr;
    decltype(&BASS_SampleGetInfo) SampleGetInfo = nullptr;
    decltype(&BASS_SampleSetInfo) SampleSetInfo = nullptr;
    decltype(&BASS_SampleGetChannel) SampleGetChannel = nullptr;
    decltype(&BASS_SampleStop) SampleStop = nullptr;
    decltype(&BASS_SampleFree) SampleFree = nullptr;
    decltype(&BASS_StreamCreateFile) StreamCreateFile = nullptr;
    decltype(&BASS_StreamFree) StreamFree = nullptr;
    decltype(&BASS_ChannelPlay) ChannelPlay = nullptr;
    decltype(&BASS_ChannelStop) ChannelStop = nullptr;
    decltype(&BASS_ChannelIsActive) ChannelIsActive = nullptr;
    decltype(&BASS_ChannelSetFlags) ChannelSetFlags = nullptr;
    decltype(&BASS_ChannelSetAttributes) ChannelSetAttributes = nullptr;
    decltype(&BASS_ChannelSet3DAttributes) ChannelSet3DAttributes = nullptr;
    decltype(&BASS_ChannelSet3DPosition) ChannelSet3DPosition = nullptr;
    decltype(&BASS_ChannelSetSync) ChannelSetSync = nullptr;

private:
    TTempFile file_;
    HMODULE module_ = nullptr;
    bool ok_ = false;
};

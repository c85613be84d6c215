/*
 * Loads the BASS audio library from a memory image at run time and fills the function pointers
 * through which it is called. Temporary file, module and entry points depend on each other in that
 * order, and ok_ ends up true only if all of them were obtained.
 */
#include "engine/sound/audio_library.h"

#include <bit>

TAudioLibrary::TAudioLibrary(ByteView image) : file_("bas", image)
{
    if (file_)
        module_ = LoadLibraryA(file_.Path().c_str());
    if (!module_)
        return;

    ok_ = true;
    // The function type comes from the member passed in. One missing export clears ok_, and no
    // later success sets it again.
    const auto bind = [this]<class Function>(Function& function, const char* name) {
        function = std::bit_cast<Function>(GetProcAddress(module_, name));
        ok_ = ok_ && function;
    };
    bind(Init, "BASS_Init");
    bind(Start, "BASS_Start");
    bind(Stop, "BASS_Stop");
    bind(Free, "BASS_Free");
    bind(ErrorGetCode, "BASS_ErrorGetCode");
    bind(GetVolume, "BASS_GetVolume");
    bind(SetVolume, "BASS_SetVolume");
    bind(SetConfig, "BASS_SetConfig");
    bind(Set3DFactors, "BASS_Set3DFactors");
    bind(Apply3D, "BASS_Apply3D");
    bind(SampleLoad, "BASS_SampleLoad");
    bind(SampleGetInfo, "BASS_SampleGetInfo");
    bind(SampleSetInfo, "BASS_SampleSetInfo");
    bind(SampleGetChannel, "BASS_SampleGetChannel");
    bind(SampleStop, "BASS_SampleStop");
    bind(SampleFree, "BASS_SampleFree");
    bind(StreamCreateFile, "BASS_StreamCreateFile");
    bind(StreamFree, "BASS_StreamFree");
    bind(ChannelPlay, "BASS_ChannelPlay");
    bind(ChannelStop, "BASS_ChannelStop");
    bind(ChannelIsActive, "BASS_ChannelIsActive");
    bind(ChannelSetFlags, "BASS_ChannelSetFlags");
    bind(ChannelSetAttributes, "BASS_ChannelSetAttributes");
    bind(ChannelSet3DAttributes, "BASS_ChannelSet3DAttributes");
    bind(ChannelSet3DPosition, "BASS_ChannelSet3DPosition");
    bind(ChannelSetSync, "BASS_ChannelSetSync");
}

TAudioLibrary::~TAudioLibrary()
{
    // Runs before the members are destroyed, so the module is unloaded before file_ goes; Windows
    // does not delete a DLL that is loaded.
    if (module_)
        FreeLibrary(module_);
}

#pragma once
// How a clip generator's name reads and writes as a registry field (JSON), for the sources that
// register or load it.
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <>
struct FieldTraits<SynthName> {
    static constexpr FieldKind kind = FieldKind::String;
    static Json toJson(const SynthName& v) { return v.value; }
    static std::string fromJson(SynthName& out, const Json& v, RefResolver&);
};

}  // namespace engine

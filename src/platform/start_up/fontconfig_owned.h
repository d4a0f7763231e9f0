/*
 * Gives each fontconfig object a unique_ptr whose type carries the matching destroy function, so
 * an early return frees whatever was already made.
 */
#pragma once

#include <QByteArray>

#include <fontconfig/fontconfig.h>

#include <memory>

namespace font_faces {

// fontconfig's objects destroyed with their owner.
template <auto Destroy>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) Destroy(object);
    }
};
using Pattern = std::unique_ptr<FcPattern, Deleter<FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSetDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Deleter<FcObjectSetDestroy>>;
using Config = std::unique_ptr<FcConfig, Deleter<FcConfigDestroy>>;

// The pointer leads into `bytes` itself, so it holds only while that array lives unchanged.
inline const FcChar8* Text(const QByteArray& bytes) { return reinterpret_cast<const FcChar8*>(bytes.constData()); }

}  // namespace font_faces

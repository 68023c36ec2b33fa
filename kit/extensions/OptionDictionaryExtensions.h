#pragma once

#include "kit/core/Option.h"

namespace ZeltoGameKit::Extensions {

class OptionDictionaryExtensions {
public:
    OptionDictionaryExtensions() = delete;

    // Some(the stored value) when the key is present, even when that value is a missing reference; else
    // none. Works on std::map, std::unordered_map and their kin.
    template <class Dictionary, class Key>
    static Core::Option<typename Dictionary::mapped_type> TryGetValue(const Dictionary& dictionary,
                                                                      const Key& key) {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) return Core::None::Value;
        return found->second;
    }
};

}  // namespace ZeltoGameKit::Extensions

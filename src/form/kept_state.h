// What the parts of the program keep between their runs: the memos of their last runs and the
// tooltip memory of their handlers. Each part defines its own record type and asks for it here, so
// a part that keeps something new changes only its own files; the window owns the records, so
// they live as long as it does and every window (every test) has its own.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace quarnel {

class KeptState {
public:
    // The record of type T, made with its defaults the first time it is asked for. The records are
    // no part of what the window shows, so code that only reads the window may keep them too.
    template <class T>
    T& get() const {
        std::shared_ptr<void>& record = records_[std::type_index(typeid(T))];
        if (!record) record = std::make_shared<T>();
        return *static_cast<T*>(record.get());
    }

private:
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> records_;
};

}  // namespace quarnel

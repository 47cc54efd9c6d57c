// Definitions of device member functions that read or write one member under the device's
// mutex_, for use in the devices' .cpp files.
#pragma once

#include <mutex>
#include <type_traits>

// Type Class::Name() const, returning member.
#define SIM_LOCKED_GETTER(Class, Type, Name, member)                                               \
    Type Class::Name() const {                                                                     \
        std::lock_guard lock(mutex_);                                                              \
        return member;                                                                             \
    }

// void Class::Setter(Type value), storing value in member.
#define SIM_LOCKED_SETTER(Class, Setter, Type, member)                                             \
    void Class::Setter(Type value) {                                                               \
        std::lock_guard lock(mutex_);                                                              \
        member = value;                                                                            \
    }

// void Class::SetName(Type value) and std::decay_t<Type> Class::Name() const on one member.
#define SIM_LOCKED_ACCESSORS(Class, Type, Name, member)                                            \
    SIM_LOCKED_SETTER(Class, Set##Name, Type, member)                                              \
    SIM_LOCKED_GETTER(Class, std::decay_t<Type>, Name, member)

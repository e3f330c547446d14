#pragma once
// The Bluetooth module (levra_bluetooth: Qt Bluetooth and D-Bus), loaded once on first use and never
// unloaded, since what it made may live until the program ends. A program that only talks over serial
// ports never loads it.

// The named entry point of the module; null when the module cannot be found or loaded.
void* ResolveBluetoothModuleEntry(const char* aEntryName);

#include <functional>
#include <memory>

// A component the module makes, unless a test installed a factory of its own (there is no radio and no
// Bluetooth service to talk to in tests).
template <class T> struct TBluetoothModuleFactory {
    using TFactory = std::function<std::unique_ptr<T>()>;
    static TFactory& Installed()
    {
        static TFactory factory;
        return factory;
    }
    // From the installed factory, else from the module's entry aEntryName; null when neither makes one.
    static std::unique_ptr<T> Create(const char* aEntryName)
    {
        if (Installed())
            return Installed()();
        const auto create = reinterpret_cast<T* (*)()>(ResolveBluetoothModuleEntry(aEntryName));
        return create ? std::unique_ptr<T>(create()) : nullptr;
    }
};

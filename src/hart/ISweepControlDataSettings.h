#pragma once
// What an echo window needs of an engine with sweep control: its sweep-control holder. The engine does not
// count references on it; the holder lives as long as the engine.

class TSweepControlDataSettingsHolder;

class ISweepControlDataSettings {
public:
    virtual ~ISweepControlDataSettings() = default;
    virtual TSweepControlDataSettingsHolder* GetSweepControlDataSettings() const = 0;
};

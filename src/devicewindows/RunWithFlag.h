#pragma once
// Runs Write with Flag set and clears it afterwards, also when Write throws: how a window marks "I am
// writing into my own controls" so that their change handlers stay quiet.

template <class F> void RunWithFlag(bool& Flag, F&& Write)
{
    Flag = true;
    try {
        Write();
    } catch (...) {
        Flag = false;
        throw;
    }
    Flag = false;
}

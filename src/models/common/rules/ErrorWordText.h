#pragma once
// The status texts of a model's measurement block come from its error word: each model gives one table of
// {bit, short text, long text} rows and these two helpers apply the rule every model shares. Bits without a
// row have no text. The texts are translated in the context the caller names (the model's block).

#include <QString>

#include <cstdint>
#include <span>

struct TErrorBitText {
    int Bit;
    const char* Short;
    const char* Long;
};

// Empty when the error word is 0; otherwise the short text of the lowest set bit (empty when that bit has
// no text, whatever higher bits are set).
QString ErrorWordShortText(uint16_t ErrorWord, std::span<const TErrorBitText> Table, const char* Context);

// "Ok" when the error word is 0; otherwise the short text, " -> " and the long text of the lowest set bit,
// or empty when that bit has no long text. ShortOnly gives the short text alone (the models that show it
// that way).
QString ErrorWordText(
    uint16_t ErrorWord, std::span<const TErrorBitText> Table, const char* Context, bool ShortOnly = false);

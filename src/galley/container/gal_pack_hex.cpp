// Hex text of packed numbers and the item scanner every reader of a packed run shares.

#include "galley/container/gal_pack_internal.h"

namespace {

// Reads and writes the upper-case hex numbers of a packed run and cuts the run into items.
// gal_scan_pack_item picks a branch from the kind byte in front: block lengths and plain numbers
// go through scan_number to gal_parse_hex, while same and repeat bytes go to gal_scan_pack_same.
// The scanner moves no cursor; it reports the item's size and the caller steps by it.
int hex_digit(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A number's text: how many characters it takes, how many of them are digits and its value.
struct number_text {
    int64_t chars;
    int64_t digits;
    int64_t value;
};

number_text scan_number(const uint8_t* text, int64_t length)
{
    number_text number{};
    number.chars = gal_parse_hex(text, length, &number.value);
    number.digits = number.chars - (number.chars > 0 && text[0] == '-' ? 1 : 0);
    return number;
}

} // namespace

// Stops at the first byte that is no upper-case hex digit and returns the characters taken, the
// minus sign included, so a lone "-" returns 1 with the value 0.
int64_t gal_parse_hex(const uint8_t* text, int64_t length, int64_t* value)
{
    int64_t count = 0;
    bool negative = false;
    if (length > 0 && text[0] == '-') {
        negative = true;
        count = 1;
    }
    uint64_t magnitude = 0;
    for (; count < length; ++count) {
        const int digit = hex_digit(text[count]);
        if (digit < 0)
            break;
        magnitude = (magnitude << 4) | uint64_t(digit);
    }
    // Digits past the eighth push out the earliest: "123456789" counts 9 characters but gives
    // 0x23456789, which is why the scanner limits the digit count.
    const auto result = int64_t(magnitude & 0xFFFFFFFFu);
    if (value)
        *value = negative ? -result : result;
    return count;
}

// 0x00A0 gives "A0" while *started is false and "00A0" once it is true, so a longer number can be
// written in 16-bit groups from the top. Zero with *started false writes nothing.
int64_t gal_format_hex16(uint8_t* buffer, int64_t value, bool* started)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    int64_t count = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = int((uint64_t(value) >> shift) & 0xF);
        if (digit != 0)
            *started = true;
        if (*started)
            buffer[count++] = uint8_t(digits[digit]);
    }
    return count;
}

bool gal_scan_pack_item(const uint8_t* bytes, int64_t left, gal_pack_item* item)
{
    if (left <= 0)
        return false;
    *item = gal_pack_item{};
    item->kind_byte = bytes[0];
    const uint8_t kind = bytes[0];
    if (kind == gal_pack_run_end) {
        item->kind = gal_pack_item::form::end;
        item->size = 1;
        return true;
    }
    if (kind == gal_pack_block) {
        const number_text length = scan_number(bytes + 1, left - 1);
        if (length.digits < 1 || length.digits > 8 || length.digits != length.chars)
            return false;
        // For a kind byte, "5", a comma and five bytes, comma is 2, data is 3 and size is 8.
        const int64_t comma = 1 + length.chars;
        if (comma >= left || bytes[comma] != ',' || length.value > left - comma - 1)
            return false;
        item->kind = gal_pack_item::form::block;
        item->value = length.value;
        item->data = comma + 1;
        item->size = comma + 1 + length.value;
        return true;
    }
    const int width = kind & 0x0F;
    if (width != gal_pack_short && width != gal_pack_long)
        return false;
    if (kind & gal_pack_same)
        return gal_scan_pack_same(bytes, left, item);
    const number_text number = scan_number(bytes + 1, left - 1);
    // A number is always followed by the next kind byte or the end byte.
    if (number.digits < 1 || number.digits > 8 || 1 + number.chars >= left)
        return false;
    item->kind = gal_pack_item::form::number;
    item->value = number.value;
    item->size = 1 + number.chars;
    return true;
}

// The hosts' bitmap decoder fed any bytes: a picture that matches its header
// or an error, never a read outside the input.
#include "bmp_decoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const render::decoded_bitmap d = render::decode_bmp({data, size});
    if (d.ok() == d.image.empty()) std::abort(); // a picture exactly when there is no error
    return 0;
}

#pragma once
#include <cstdint>

// How a painted drawing samples its picture along one row of the screen, for TurnCache and its tests.
namespace lg::turn_rows {

// The premultiplied samples of count pixels in a row, into out[0] on: pixel k samples the picture (sw by
// sh pixels, pitch pixels a row) at u + k * stepU, v + k * stepV in fixed point (16 bits of fraction, the
// point to the left of and above its four neighbours), bilinear, transparent outside the picture and clear
// where the picture adds nothing.
//
// One pixel at a time.
void SampleEach(const uint32_t* source, int sw, int sh, int pitch, int32_t u, int32_t v, int32_t stepU,
                int32_t stepV, int count, uint32_t* out);
// How many pixels this processor samples together at the most: 8 with AVX2, else 4.
int LargestGroup();
// The same samples, bit for bit: the part of the row whose neighbours all lie inside the picture is
// sampled in groups of up to group pixels (opaque ones need no weighting by opacity), the rest one at a
// time.
void SampleGrouped(const uint32_t* source, int sw, int sh, int pitch, int32_t u, int32_t v, int32_t stepU,
                   int32_t stepV, int count, uint32_t* out, int group = LargestGroup());

}  // namespace lg::turn_rows

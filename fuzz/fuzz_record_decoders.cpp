// Feeds arbitrary bytes to every decoder of stored values: the game's records and arrays and the store's
// primitives. A decoder must refuse what it cannot read, never read out of bounds or overflow, and whatever it
// accepts must encode back to the same bytes (the layouts have no slack), except where the layout says not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/store/primitive_save_types.h"
#include "engine/store/save_type.h"
#include "game/persistence/big_value_save_type.h"
#include "game/persistence/golden_shape_save_type.h"
#include "game/persistence/shape_save_type.h"
#include "game/persistence/wave_settings_save_type.h"

namespace {

using gf::ByteView;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameBytes(const gf::Bytes& encoded, ByteView input) {
  return encoded.size() == input.size() && std::memcmp(encoded.data(), input.data(), input.size()) == 0;
}

// Records whose stored form is exactly their fields: decode, then encode must give the input back.
template <gf::SaveType S>
void CheckExactRecord(ByteView input) {
  if (auto record = gf::DecodeRecord<S>(input)) Require(SameBytes(gf::EncodeRecord<S>(*record), input));
  if constexpr (!std::is_same_v<typename S::Record, bool>) {  // no bool arrays are stored (nor is vector<bool> one)
    if (auto records = gf::DecodeArray<S>(input)) {
      Require(records->size() * S::kEncodedSize + 4 == input.size());
      Require(SameBytes(gf::EncodeArray<S>(*records), input));
    }
  }
}

// A BigValue keeps only its second double and the exponent; writing it again regenerates the exponent, which
// changes nothing when it is already a multiple of 3.
void CheckBigValue(ByteView input) {
  const auto value = gf::DecodeRecord<gf::BigValueSaveType>(input);
  if (!value) return;
  double second = 0;
  int64_t exponent = 0;
  std::memcpy(&second, input.data() + 8, sizeof second);
  std::memcpy(&exponent, input.data() + 16, sizeof exponent);
  Require(std::memcmp(&value->coreValue, &second, sizeof second) == 0 && value->coreExponent == exponent);
  if (exponent % 3 == 0) {
    const gf::Bytes encoded = gf::EncodeRecord<gf::BigValueSaveType>(*value);
    Require(std::memcmp(encoded.data(), input.data() + 8, 8) == 0 &&
            std::memcmp(encoded.data() + 8, input.data() + 8, 16) == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Extreme doubles make the normalising loops log "Safety triggered!"; that is expected, not a finding.
  gf::log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteView input(reinterpret_cast<const std::byte*>(data), size);
  CheckBigValue(input);
  CheckExactRecord<gf::ShapeSaveType>(input);
  CheckExactRecord<gf::GoldenShapeSaveType>(input);
  CheckExactRecord<gf::WaveSettingsSaveType>(input);
  CheckExactRecord<gf::BoolSaveType>(input);
  CheckExactRecord<gf::IntSaveType>(input);
  CheckExactRecord<gf::LongSaveType>(input);
  CheckExactRecord<gf::FloatSaveType>(input);
  // Date-times: the kind bits 3 and local times do not round-trip by design; decoding must still be safe.
  (void)gf::DecodeRecord<gf::DateTimeSaveType>(input);
  (void)gf::DecodeArray<gf::DateTimeSaveType>(input);
  (void)gf::DecodeArray<gf::BigValueSaveType>(input);
  return 0;
}

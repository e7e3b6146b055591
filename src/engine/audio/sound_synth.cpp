/*
 * Turns a JSON recipe into a mono clip by parsing, rendering and mixing. ReadRecipe checks the
 * text through Fields and flattens both explicit layers and the notes of a sequence into one list
 * of Layer values, so the renderer knows nothing of tunes. SynthesiseSound runs RenderLayer on
 * each of them, adds the results into one buffer of the recipe's length, and last scales that
 * buffer to the wanted peak. Nothing is kept between calls, and noise is seeded by a layer's place
 * in the list, so reordering layers changes their noise.
 */
#include "engine/audio/sound_synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr double Tau = 2.0 * std::numbers::pi;

/// Reads the fields of one JSON object, remembering which were read so that unknown ones are reported.
class Fields {
public:
    // Keeps a reference to `object`, not a copy: the parsed JSON must outlive this reader and
    // those made from it by Object. `where` is the dotted path used in messages, empty at the top.
    Fields(const Json& object, std::string name, std::string where) : _object(object), _name(std::move(name)) {
        _where = std::move(where);
        if (!_object.is_object()) Fail("", "expected an object");
    }

    [[noreturn]] void Fail(std::string_view field, std::string_view what) const {
        const std::string place =
            field.empty() ? _where : (_where.empty() ? std::string(field) : _where + "." + std::string(field));
        throw std::runtime_error(fmt::format("{}: {}: {}", _name, place.empty() ? "recipe" : place, what));
    }

    bool Has(const char* field) const { return _object.contains(field); }

    const Json& Raw(const char* field) {
        _read.insert(field);
        return _object.at(field);
    }

    // The fallback is returned without a range check, so a caller can pass one outside min to max
    // to recognise an absent field.
    double Number(const char* field, double fallback, double min, double max) {
        if (!Has(field)) return fallback;
        const Json& value = Raw(field);
        if (!value.is_number()) Fail(field, "expected a number");
        const double number = value.get<double>();
        if (!(number >= min && number <= max)) Fail(field, fmt::format("{} is outside {} to {}", number, min, max));
        return number;
    }

    /// A number, or a pair [from, to] swept over the sound.
    std::pair<double, double> Sweep(const char* field, double fallback, double min, double max) {
        if (!Has(field)) return {fallback, fallback};
        const Json& value = Raw(field);
        if (value.is_number()) {
            const double number = Number(field, fallback, min, max);
            return {number, number};
        }
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(field, "expected a number or [from, to]");
        const double from = value[0].get<double>();
        const double to = value[1].get<double>();
        if (!(from >= min && from <= max && to >= min && to <= max))
            Fail(field, fmt::format("[{}, {}] is outside {} to {}", from, to, min, max));
        return {from, to};
    }

    bool Bool(const char* field, bool fallback) {
        if (!Has(field)) return fallback;
        const Json& value = Raw(field);
        if (!value.is_boolean()) Fail(field, "expected true or false");
        return value.get<bool>();
    }

    std::string Text(const char* field, std::string fallback) {
        if (!Has(field)) return fallback;
        const Json& value = Raw(field);
        if (!value.is_string()) Fail(field, "expected a text");
        return value.get<std::string>();
    }

    // The nested reader tracks its own read fields, so the caller must also call RejectUnknown on
    // it; the parent only knows that the object as a whole was read.
    Fields Object(const char* field) { return Fields(Raw(field), _name, Where(field)); }
    std::string Where(std::string_view field) const {
        return _where.empty() ? std::string(field) : _where + "." + std::string(field);
    }
    const std::string& Name() const { return _name; }

    /// Fails on the first field that was never read.
    void RejectUnknown() const {
        for (const auto& [key, value] : _object.items())
            if (!_read.contains(key)) Fail(key, "unknown field");
    }

private:
    const Json& _object;
    std::string _name;
    std::string _where;
    std::set<std::string> _read;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    double attack = 0.002;  ///< Seconds.
    double decay = 0.0;
    double sustain = 1.0;  ///< Level, 0 to 1.
    double release = 0.005;
};

struct Layer {
    Wave wave = Wave::Sine;
    std::pair<double, double> frequency{440.0, 440.0};  ///< Hz at the start and at the end.
    double detune = 0.0;                                ///< Cents.
    double duty = 0.5;
    double start = 0.0;   ///< Seconds into the sound.
    double length = 0.0;  ///< Seconds the note is held; the release follows.
    double gain = 1.0;
    Envelope envelope;
    FilterType filter = FilterType::None;
    std::pair<double, double> cutoff{1000.0, 1000.0};  ///< Hz.
    double q = 0.7071;
    double vibratoRate = 0.0, vibratoDepth = 0.0;  ///< Hz, semitones.
    double tremoloRate = 0.0, tremoloDepth = 0.0;  ///< Hz, 0 to 1.
    bool drone = false;                            ///< Covers a whole loop: joined by a cross-fade rather than wrapped.
};

/// The parts of a layer that a tune's instrument shares with every note.
void ReadSound(Fields& fields, Layer& layer, bool withPitch) {
    const std::string wave = fields.Text("wave", "");
    if (wave == "sine")
        layer.wave = Wave::Sine;
    else if (wave == "square")
        layer.wave = Wave::Square;
    else if (wave == "saw")
        layer.wave = Wave::Saw;
    else if (wave == "triangle")
        layer.wave = Wave::Triangle;
    else if (wave == "noise")
        layer.wave = Wave::Noise;
    else
        fields.Fail("wave",
                    wave.empty() ? "missing (sine, square, saw, triangle or noise)" : "unknown wave '" + wave + "'");
    // `freq` is left unread for noise and for a tune's instrument, so giving one there ends in an
    // "unknown field" error from the caller's RejectUnknown.
    if (withPitch && layer.wave != Wave::Noise) {
        if (!fields.Has("freq")) fields.Fail("freq", "missing");
        layer.frequency = fields.Sweep("freq", 440.0, 1.0, 20000.0);
    }
    layer.detune = fields.Number("detune", 0.0, -2400.0, 2400.0);
    layer.duty = fields.Number("duty", 0.5, 0.01, 0.99);
    layer.gain = fields.Number("gain", 1.0, 0.0, 16.0);
    if (fields.Has("envelope")) {
        Fields envelope = fields.Object("envelope");
        layer.envelope.attack = envelope.Number("attack", 0.002, 0.0, 60.0);
        layer.envelope.decay = envelope.Number("decay", 0.0, 0.0, 60.0);
        layer.envelope.sustain = envelope.Number("sustain", 1.0, 0.0, 1.0);
        layer.envelope.release = envelope.Number("release", 0.005, 0.0, 60.0);
        envelope.RejectUnknown();
    }
    if (fields.Has("filter")) {
        Fields filter = fields.Object("filter");
        const std::string type = filter.Text("type", "");
        if (type == "lowpass")
            layer.filter = FilterType::Lowpass;
        else if (type == "highpass")
            layer.filter = FilterType::Highpass;
        else if (type == "bandpass")
            layer.filter = FilterType::Bandpass;
        else
            filter.Fail("type", "expected lowpass, highpass or bandpass");
        if (!filter.Has("cutoff")) filter.Fail("cutoff", "missing");
        layer.cutoff = filter.Sweep("cutoff", 1000.0, 10.0, 20000.0);
        layer.q = filter.Number("q", 0.7071, 0.1, 30.0);
        filter.RejectUnknown();
    }
    if (fields.Has("vibrato")) {
        Fields vibrato = fields.Object("vibrato");
        layer.vibratoRate = vibrato.Number("rate", 5.0, 0.0, 100.0);
        layer.vibratoDepth = vibrato.Number("depth", 0.2, 0.0, 24.0);
        vibrato.RejectUnknown();
    }
    if (fields.Has("tremolo")) {
        Fields tremolo = fields.Object("tremolo");
        layer.tremoloRate = tremolo.Number("rate", 4.0, 0.0, 100.0);
        layer.tremoloDepth = tremolo.Number("depth", 0.5, 0.0, 1.0);
        tremolo.RejectUnknown();
    }
}

/// Band-limits the jump of a square or saw wave (polynomial step), to keep high notes free of aliasing.
double PolyBlep(double phase, double step) {
    // `step` is the phase advanced per sample, so only the sample on either side of the wrap is
    // altered. Just after the jump the correction runs from -1 to 0, just before it from 0 to 1.
    // With step 0.04 and phase 0.01, t is 0.25 and the result is 0.5 - 0.0625 - 1 = -0.5625.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Second-order filter: Set computes the coefficients, Run feeds one sample through and shifts the
// history. Set leaves the history alone, so the cutoff can move mid-sound without restarting the
// filter. The default coefficients pass the input through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(FilterType type, double cutoff, double q, double rate) {
        // The cutoff must stay below half the sample rate for the formulas to hold: at 8000 frames
        // a second, a cutoff of 20000 Hz becomes 3600.
        const double w = Tau * std::clamp(cutoff, 10.0, rate * 0.45) / rate;
        const double cosw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (type) {
            case FilterType::Lowpass: b0 = (1.0 - cosw) / 2.0, b1 = 1.0 - cosw, b2 = (1.0 - cosw) / 2.0; break;
            case FilterType::Highpass: b0 = (1.0 + cosw) / 2.0, b1 = -(1.0 + cosw), b2 = (1.0 + cosw) / 2.0; break;
            case FilterType::Bandpass: b0 = alpha, b1 = 0.0, b2 = -alpha; break;
            case FilterType::None: return;
        }
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2.0 * cosw / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

/// A small deterministic generator, so that a recipe always makes the same noise.
struct Noise {
    // Must not be zero: shifts and exclusive-ors of zero give zero again, and Next would return -1
    // forever.
    uint64_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
};

double EnvelopeAt(const Envelope& e, double t, double held) {
    auto level = [&](double time) {
        // A zero attack or decay fails its test for any time from 0 up, so neither division is by
        // zero.
        if (time < e.attack) return time / e.attack;
        time -= e.attack;
        if (time < e.decay) return 1.0 - (1.0 - e.sustain) * (time / e.decay);
        return e.sustain;
    };
    if (t < held) return level(t);
    if (e.release <= 0.0) return 0.0;
    const double after = (t - held) / e.release;
    return after >= 1.0 ? 0.0 : level(held) * (1.0 - after) * (1.0 - after);
}

/// Renders one layer from its start: the held part and the release after it.
std::vector<double> RenderLayer(const Layer& layer, double rate, uint64_t seed) {
    const double total = layer.length + layer.envelope.release;
    // Rounds up so that the tail is not cut short by a fraction of a sample; the drone case in
    // SynthesiseSound counts on getting at least the frames it asked for.
    const auto frames = static_cast<size_t>(std::ceil(total * rate));
    std::vector<double> out(frames);
    Noise noise{seed * 0x9E3779B97F4A7C15ull + 1};
    Biquad filter;
    const double detune = std::pow(2.0, layer.detune / 1200.0);
    const double sweepTime = std::max(layer.length, 1e-6);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double along = std::min(t / sweepTime, 1.0);
        // Sweeps by ratio, so equal times cover equal musical intervals: from 200 to 800 Hz, the
        // halfway point is 400, not 500.
        double frequency = layer.frequency.first * std::pow(layer.frequency.second / layer.frequency.first, along);
        frequency *= detune;
        if (layer.vibratoDepth > 0.0)
            frequency *= std::pow(2.0, layer.vibratoDepth * std::sin(Tau * layer.vibratoRate * t) / 12.0);
        // At most half a cycle per sample. This keeps the two zones of PolyBlep from overlapping
        // and makes the single subtraction after `phase += step` enough to bring the phase back
        // below 1.
        const double step = std::min(frequency / rate, 0.5);
        double sample = 0.0;
        switch (layer.wave) {
            case Wave::Sine: sample = std::sin(Tau * phase); break;
            // One correction smooths the rise at phase 0, the other the fall at phase `duty`, by
            // shifting the phase so that the fall lands on 0. With duty 0.25 the plain wave
            // averages -0.5, so taking that away gives levels of 1.5 and -0.5.
            case Wave::Square:
                // Centred, so that a narrow pulse carries no offset.
                sample = (phase < layer.duty ? 1.0 : -1.0) + PolyBlep(phase, step) -
                         PolyBlep(std::fmod(phase + 1.0 - layer.duty, 1.0), step) - (2.0 * layer.duty - 1.0);
                break;
            case Wave::Saw: sample = 2.0 * phase - 1.0 - PolyBlep(phase, step); break;
            case Wave::Triangle:
                sample = phase < 0.25 ? 4.0 * phase : (phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0);
                break;
            case Wave::Noise: sample = noise.Next(); break;
        }
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        // Coefficients are renewed only every 16 frames, which spares the trigonometry on the
        // rest; frame 0 is among them, so the filter is set before its first Run.
        if (layer.filter != FilterType::None) {
            if (i % 16 == 0)
                filter.Set(layer.filter, layer.cutoff.first * std::pow(layer.cutoff.second / layer.cutoff.first, along),
                           layer.q, rate);
            sample = filter.Run(sample);
        }
        if (layer.tremoloDepth > 0.0)
            sample *= 1.0 - layer.tremoloDepth * (0.5 + 0.5 * std::sin(Tau * layer.tremoloRate * t));
        out[i] = sample * layer.gain * EnvelopeAt(layer.envelope, t, layer.length);
    }
    return out;
}

/// Frequency in Hz of a note such as "C4", "F#5" or "Bb3" (A4 = 440 Hz); throws via `fields` on a bad name.
double NoteFrequency(std::string_view note, const Fields& fields, std::string_view where) {
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') fields.Fail(where, fmt::format("bad note '{}'", note));
    int semitone = semitones[note[0] - 'A'];
    size_t at = 1;
    if (note[at] == '#')
        ++semitone, ++at;
    else if (note[at] == 'b')
        --semitone, ++at;
    int octave = 0;
    bool digits = false;
    bool negative = at < note.size() && note[at] == '-';
    if (negative) ++at;
    for (; at < note.size(); ++at) {
        if (note[at] < '0' || note[at] > '9') fields.Fail(where, fmt::format("bad note '{}'", note));
        octave = octave * 10 + (note[at] - '0');
        digits = true;
    }
    if (!digits) fields.Fail(where, fmt::format("note '{}' has no octave", note));
    if (negative) octave = -octave;
    // C4 is 60 and A4 is 12 * 5 + 9 = 69, which gives 440 Hz. An accidental may leave the octave:
    // Cb4 has semitone -1, making 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Recipe {
    double rate = 44100.0;
    double length = 0.0;
    bool loop = false;
    double peak = -1.0;
    std::vector<Layer> layers;
};

void ReadLayers(Fields& top, Recipe& recipe) {
    const Json& layers = top.Raw("layers");
    if (!layers.is_array()) top.Fail("layers", "expected a list");
    for (size_t i = 0; i < layers.size(); ++i) {
        Fields fields(layers[i], top.Name(), fmt::format("layers[{}]", i));
        Layer layer;
        ReadSound(fields, layer, true);
        layer.start = fields.Number("start", 0.0, 0.0, 600.0);
        // -1 lies outside the accepted range, so it can only mean that the field was absent;
        // ReadRecipe later replaces it.
        layer.length = fields.Number("length", -1.0, 0.0, 600.0);
        fields.RejectUnknown();
        recipe.layers.push_back(layer);
    }
}

void ReadSequence(Fields& top, Recipe& recipe) {
    Fields sequence = top.Object("sequence");
    const double tempo = sequence.Number("tempo", 120.0, 10.0, 600.0);
    const double beat = 60.0 / tempo;
    const Json& voices = sequence.Raw("voices");
    if (!voices.is_array()) sequence.Fail("voices", "expected a list");
    double end = 0.0;
    for (size_t v = 0; v < voices.size(); ++v) {
        Fields voice(voices[v], top.Name(), fmt::format("sequence.voices[{}]", v));
        Fields instrumentFields = voice.Object("instrument");
        Layer instrument;
        ReadSound(instrumentFields, instrument, false);
        instrumentFields.RejectUnknown();
        const double legato = voice.Number("legato", 0.9, 0.05, 1.0);
        const double gain = voice.Number("gain", 1.0, 0.0, 16.0);
        const std::string notes = voice.Text("notes", "");
        voice.RejectUnknown();

        // Notes are "PITCH:BEATS" separated by spaces; PITCH is a note, several joined by '+', or 'r' for a rest.
        double time = 0.0;
        size_t at = 0;
        while (at < notes.size()) {
            if (notes[at] == ' ') {
                ++at;
                continue;
            }
            const size_t stop = std::min(notes.find(' ', at), notes.size());
            const std::string token = notes.substr(at, stop - at);
            at = stop;
            const size_t colon = token.find(':');
            if (colon == std::string::npos) voice.Fail("notes", fmt::format("'{}' has no ':BEATS'", token));
            double beats = 0.0;
            try {
                beats = std::stod(token.substr(colon + 1));
            } catch (const std::exception&) {
                voice.Fail("notes", fmt::format("'{}' has a bad beat count", token));
            }
            if (!(beats > 0.0)) voice.Fail("notes", fmt::format("'{}' lasts no time", token));
            const std::string pitches = token.substr(0, colon);
            if (pitches != "r") {
                size_t from = 0;
                // `<=` lets the empty name after a trailing '+' reach NoteFrequency, which refuses
                // it. For "C4+E4", `from` takes 0, 3 and then 6, which ends the loop.
                while (from <= pitches.size()) {
                    const size_t plus = std::min(pitches.find('+', from), pitches.size());
                    Layer note = instrument;
                    const double hz =
                        NoteFrequency(std::string_view(pitches).substr(from, plus - from), voice, "notes");
                    note.frequency = {hz, hz};
                    note.start = time;
                    // Legato shortens the held part only; `time` still moves on by the full beats.
                    // At tempo 120, "C4:2" with legato 0.9 is held for 2 * 0.5 * 0.9 = 0.9 s, and
                    // the next note starts 1 s after it.
                    note.length = beats * beat * legato;
                    note.gain *= gain;
                    recipe.layers.push_back(note);
                    from = plus + 1;
                }
            }
            time += beats * beat;
        }
        end = std::max(end, time);
    }
    sequence.RejectUnknown();
    // A length given in the recipe wins. Otherwise the longest voice sets it, counted in beats
    // alone: a release that runs past that point carries over to the start of a loop, or is cut
    // off in a sound that does not loop.
    if (recipe.length <= 0.0) recipe.length = end;
}

Recipe ReadRecipe(std::string_view text, const std::string& name) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", name, error.what()));
    }
    Fields top(json, name, "");
    Recipe recipe;
    recipe.rate = top.Number("rate", 44100.0, 8000.0, 96000.0);
    recipe.length = top.Number("length", 0.0, 0.0, 600.0);
    recipe.loop = top.Bool("loop", false);
    recipe.peak = top.Number("peak", -1.0, -60.0, -0.3);
    if (top.Has("layers")) ReadLayers(top, recipe);
    if (top.Has("sequence")) ReadSequence(top, recipe);
    top.RejectUnknown();
    if (recipe.layers.empty()) top.Fail("", "no layers and no sequence");
    for (Layer& layer : recipe.layers) {
        // Fills the sound to its end: in a 2 s recipe, a layer starting at 0.5 is held for 1.5 s.
        // In a loop, one starting at 0 becomes a drone; a layer with a length of its own does not,
        // even if it is as long as the loop.
        if (layer.length < 0.0) {
            layer.length = std::max(recipe.length - layer.start, 0.0);
            layer.drone = recipe.loop && layer.start == 0.0;
        }
        if (recipe.length <= 0.0) recipe.length = layer.start + layer.length + layer.envelope.release;
    }
    if (recipe.length <= 0.0) top.Fail("length", "missing");
    return recipe;
}

}  // namespace

std::shared_ptr<AudioClip> SynthesiseSound(std::string_view recipeJson, const std::string& name) {
    const Recipe recipe = ReadRecipe(recipeJson, name);
    const auto frames = static_cast<size_t>(std::llround(recipe.length * recipe.rate));
    if (frames == 0) throw std::runtime_error(fmt::format("{}: length: too short to hold a sample", name));
    std::vector<double> mix(frames, 0.0);

    for (size_t index = 0; index < recipe.layers.size(); ++index) {
        Layer layer = recipe.layers[index];
        const auto offset = static_cast<size_t>(std::llround(layer.start * recipe.rate));
        if (layer.drone) {
            // Render past the end, then fade the overrun in over the start: the loop's seam is the natural
            // continuation of its last sample.
            const size_t fade = std::min<size_t>(frames / 4, static_cast<size_t>(0.05 * recipe.rate));
            layer.length = static_cast<double>(frames + fade) / recipe.rate;
            // Full level throughout and no release, because an attack or a tail would be heard at
            // each turn of the loop. The recipe's own envelope is thus ignored for drones.
            layer.envelope = Envelope{0.0, 0.0, 1.0, 0.0};
            const std::vector<double> sound = RenderLayer(layer, recipe.rate, index + 1);
            for (size_t i = 0; i < frames; ++i) {
                double sample = sound[i];
                if (i < fade) {
                    const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) * std::numbers::pi / 2;
                    // The squares of the two weights add up to 1, which holds the power steady
                    // through the fade. At i = 0 the result is nearly all sound[frames], the
                    // sample that follows sound[frames - 1] at the end of the loop.
                    sample = sound[i] * std::sin(w) + sound[frames + i] * std::cos(w);
                }
                mix[i] += sample;
            }
            continue;
        }
        const std::vector<double> sound = RenderLayer(layer, recipe.rate, index + 1);
        for (size_t i = 0; i < sound.size(); ++i) {
            size_t at = offset + i;
            if (at >= frames) {
                // Later samples lie even further past the end, so all of them can be dropped at
                // once. In a loop of 44100 frames, a layer at offset 44000 puts its sample 200 at
                // 44200, which wraps to 100.
                if (!recipe.loop) break;
                at %= frames;  // a loop carries what rings past its end over to its start
            }
            mix[at] += sound[i];
        }
    }

    // A loop gets no ramps, as they would make a dip at its seam. The limit of half the length
    // keeps the two ramps from overlapping in a very short sound.
    if (!recipe.loop) {
        // Short ramps at both ends keep the first and the last sample at silence.
        const size_t ramp = std::min<size_t>(frames / 2, static_cast<size_t>(0.003 * recipe.rate));
        for (size_t i = 0; i < ramp; ++i) {
            const double w = static_cast<double>(i) / static_cast<double>(ramp);
            mix[i] *= w;
            mix[frames - 1 - i] *= w;
        }
    }

    // Measured after the ramps, so that it is the peak of the finished mix. Because of this
    // scaling only the ratios between layer gains matter: doubling all of them changes nothing.
    double peak = 0.0;
    for (const double sample : mix) peak = std::max(peak, std::abs(sample));
    if (peak < 1e-9) throw std::runtime_error(fmt::format("{}: the recipe makes only silence", name));
    // A peak of -1 dB is an amplitude of about 0.891; a mix that reaches 2.5 is then scaled by
    // about 0.357.
    const double scale = std::pow(10.0, recipe.peak / 20.0) / peak;
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(mix[i] * scale);
    return AudioClip::FromFloat(name, samples, 1, static_cast<int>(recipe.rate));
}

}  // namespace engine

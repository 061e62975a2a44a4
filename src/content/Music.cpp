// Two music loops: a bouncy marimba tune for cooking and a music-box waltz for menus.
// Every note is rendered with wrap-round, so the last bar's ringing tails fall into the
// first bar and the loops have no seam.
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

#include "content/Sounds.h"
#include "content/Voices.h"

namespace content {

using namespace voice;

namespace {

struct Song {
  double bpm;
  int beatsPerBar, bars;
  double Beat() const { return 60.0 / bpm; }
  double Seconds() const { return Beat() * beatsPerBar * bars; }
};

// "C5", "F#4", "Bb3" to MIDI numbers (C4 = 60).
int Midi(const std::string& name) {
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int n = steps[std::toupper(name[0]) - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#')
    n++, i++;
  else if (i < name.size() && name[i] == 'b')
    n--, i++;
  return 12 * (std::stoi(name.substr(i)) + 1) + n;
}

struct Note {
  double beat, beats;
  int midi;
};

// A tune written as "E5/1 G5/.5 r/.5 ...": pitch (or r for rest) and length in beats.
std::vector<Note> Tune(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    const std::size_t slash = token.find('/');
    const double beats = std::stod(token.substr(slash + 1));
    if (token[0] != 'r') notes.push_back({beat, beats, Midi(token.substr(0, slash))});
    beat += beats;
  }
  return notes;
}

// A chord symbol ("C", "Am", "Bb") as three MIDI notes with the root in octave 4.
std::vector<int> Triad(const std::string& symbol) {
  const bool minor = symbol.size() > 1 && symbol.back() == 'm';
  const int root = Midi(symbol.substr(0, minor ? symbol.size() - 1 : symbol.size()) + "4");
  return {root, root + (minor ? 3 : 4), root + 7};
}

Clip Cheerful() {
  const Song song{136, 4, 16};
  const double b = song.Beat();
  Clip c(2, song.Seconds());
  const char* chords[] = {"C", "G", "Am", "F", "C", "G", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"};
  const std::vector<Note> melody = Tune(
      "E5/1 G5/.5 E5/.5 C5/1 E5/1   D5/1 G5/.5 F5/.5 D5/1 B4/1   C5/1 E5/.5 A5/.5 G5/1 E5/1   F5/1 A5/1 G5/1 r/1 "
      "E5/.5 E5/.5 G5/1 C6/1 G5/1   B5/.5 A5/.5 G5/1 D5/1 G5/1   A5/1 F5/.5 A5/.5 G5/.5 F5/.5 E5/1   D5/1 B4/1 D5/1 "
      "r/1 "
      "C6/1 A5/.5 F5/.5 A5/1 C6/1   B5/1 G5/.5 D5/.5 G5/1 B5/1   G5/1 E5/.5 G5/.5 B5/1 G5/1   A5/1 E5/1 C5/1 r/1 "
      "A5/.5 G5/.5 F5/1 C5/1 F5/1   G5/.5 A5/.5 B5/1 D6/1 B5/1   C6/1 G5/.5 E5/.5 C5/1 E5/1   D5/1 G5/1 B4/1 D5/1");
  for (const Note& n : melody) {
    const float hz = Hz(static_cast<float>(n.midi));
    c.Add(n.beat * b, 1.6, 0.34f, -0.15f, Marimba(hz), true);
    // The glockenspiel joins the tune in the second half.
    if (n.beat >= 32) c.Add(n.beat * b, 1.5, 0.07f, 0.35f, Glock(hz * 2), true);
  }
  for (int bar = 0; bar < song.bars; ++bar) {
    const std::vector<int> triad = Triad(chords[bar]);
    const double at = bar * 4.0;
    // Bouncy off-beat chords, a soft bed under them and a walking bass.
    for (int k = 0; k < 4; ++k)
      for (int m : triad) c.Add((at + k + 0.5) * b, 0.7, 0.075f, 0.3f, Marimba(Hz(static_cast<float>(m))), true);
    for (int m : triad) c.Add(at * b, 4 * b + 0.5, 0.03f, 0, Pad(Hz(static_cast<float>(m)), 4 * b), true);
    // The bass sits an octave under the chords: lower would be lost on tablet speakers.
    const float root = Hz(triad[0] - 12.f), fifth = Hz(triad[2] - 24.f);
    const float line[] = {root, root, fifth, root};
    for (int k = 0; k < 4; ++k) c.Add((at + k) * b, b + 0.1, 0.2f, 0, Bass(line[k], b * 0.8), true);
    if (bar % 2 == 0) c.Add(at * b, 2.5, 0.08f, 0.5f, Glock(Hz(triad[1] + 24.f)), true);
    // Light kit: kick on one and three, a soft snare on two and four, shaker eighths.
    for (int k = 0; k < 4; ++k) {
      if (k % 2 == 0)
        c.Add((at + k) * b, 0.4, 0.2f, 0, Kick(), true);
      else
        c.Add((at + k) * b, 0.3, 0.12f, 0.1f, Snare(71), true);
      c.Add((at + k) * b, 0.1, 0.05f, -0.4f, Shaker(72), true);
      c.Add((at + k + 0.5) * b, 0.1, 0.08f, -0.4f, Shaker(73), true);
    }
  }
  return c;
}

Clip Soft() {
  const Song song{84, 3, 12};
  const double b = song.Beat();
  Clip c(2, song.Seconds());
  const char* chords[] = {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C"};
  const std::vector<Note> melody = Tune(
      "C5/1 F5/1 A5/1   G5/2 E5/1   F5/1 A5/1 D6/1   C6/2 Bb5/1   A5/1 C6/1 A5/1   G5/1 E5/1 C5/1 "
      "D5/1 F5/1 Bb5/1  A5/2 G5/1   F5/1 A5/1 F5/1   D5/1 F5/1 Bb5/1  A5/1 G5/1 F5/1   E5/2 G5/1");
  for (const Note& n : melody) {
    const float hz = Hz(static_cast<float>(n.midi));
    c.Add(n.beat * b, 3.0, 0.3f, 0.1f, Glock(hz), true);
  }
  for (int bar = 0; bar < song.bars; ++bar) {
    const std::vector<int> triad = Triad(chords[bar]);
    const double at = bar * 3.0;
    // Waltz: a round bass note on one, gentle marimba chords on two and three.
    c.Add(at * b, 3 * b, 0.18f, 0, Bass(Hz(triad[0] - 12.f), 2.5 * b), true);
    for (int k = 1; k < 3; ++k)
      for (int m : triad) c.Add((at + k) * b, 1.0, 0.07f, -0.25f, Marimba(Hz(static_cast<float>(m))), true);
    for (int m : triad) c.Add(at * b, 3 * b + 0.5, 0.045f, 0, Pad(Hz(static_cast<float>(m)), 3 * b), true);
    for (int k = 1; k < 3; ++k) c.Add((at + k) * b, 0.1, 0.03f, 0.4f, Shaker(81), true);
  }
  return c;
}

}  // namespace

std::vector<SoundDef> MusicSounds() {
  return {
      {"music_cheerful", true, Cheerful},
      {"music_soft", true, Soft},
  };
}

}  // namespace content

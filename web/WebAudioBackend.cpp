/*
 * Plays music and effects by handing each call from C++ to a JavaScript function that works on one
 * shared object, `twAudio`. That object maps each path to a promise of its decoded buffer and each
 * id to its effect, and holds a single music record. A sound is read first, then started from the
 * promise's callback, which checks that its record is still the current one, so a stop or
 * replacement during decoding wins. Only twAudioOpen creates the object, so open() has to succeed
 * before anything else here is called.
 */
#include "web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace web {

namespace {

// The page's sound state lives in `twAudio` (the tests read its context's state and `started`, the
// buffer sources started so far). Decoding is asynchronous: a sound asked for before its buffer is
// ready starts when it is, unless it was stopped in between.
EM_JS(int, twAudioOpen, (), {
    var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var context = new Context();
    var a = {context: context, buffers: new Map(), effects: new Map(), music: null, started: 0,
             musicGain: context.createGain(), effectsGain: context.createGain()};
    a.musicGain.connect(context.destination);
    a.effectsGain.connect(context.destination);
    // Made inside a gesture the context normally runs at once; one held back may resume now.
    if (context.state !== 'running') {
        context.resume().catch(function (error) { out('web: sound held back by the browser: ' + error); });
    }
    // 0 when the file's buffer is cached or being decoded, 1 the first time the file cannot be read.
    a.read = function (path) {
        // The entry is a promise, so a request made during decoding shares that decode instead of
        // starting another.
        if (a.buffers.has(path)) {
            return 0;
        }
        var bytes;
        try {
            bytes = FS.readFile(path);
        } catch (error) {
            // A promise of null keeps the path known: the failure is reported once, and players
            // still have something to wait on.
            a.buffers.set(path, Promise.resolve(null));
            return 1;
        }
        // decodeAudioData detaches the memory it receives, and `bytes` may be a view into a larger
        // buffer, so it gets a copy of just the file's bytes.
        a.buffers.set(path, context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .catch(function (error) {
                out('web: sound "' + path + '" cannot be decoded: ' + error);
                return null;
            }));
        return 0;
    };
    a.halt = function (source) {
        if (source) {
            // stop() fires `ended` later; without its handler, a deliberate stop is not taken for
            // a natural end.
            source.onended = null;
            source.stop();
            source.disconnect();
        }
    };
    a.startMusic = function (music) {
        // A buffer source can be started only once, so a resume needs a new one too.
        var source = context.createBufferSource();
        source.buffer = music.buffer;
        source.loop = music.loop;
        source.connect(a.musicGain);
        source.onended = function () {
            if (music.source === source) {
                music.source = null;
                music.playing = false;
            }
        };
        // Shifted back by the offset, so that currentTime - startedAt is the position: resuming at
        // 50 s with offset 12 gives 38, and at 55 s the position is 17.
        music.startedAt = context.currentTime - music.offset;
        source.start(0, music.offset);
        music.source = source;
        a.started++;
    };
    a.startEffect = function (id, effect, buffer, loop, pitch, pan, gain) {
        var source = context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.playbackRate.value = pitch > 0 ? pitch : 1;
        var volume = context.createGain();
        volume.gain.value = gain;
        var panner = context.createStereoPanner();
        panner.pan.value = pan;
        source.connect(volume);
        volume.connect(panner);
        panner.connect(a.effectsGain);
        source.onended = function () {
            // The id may have been given to a newer effect, whose entry must stay.
            if (a.effects.get(id) === effect) {
                a.effects.delete(id);
            }
        };
        effect.source = source;
        source.start();
        a.started++;
    };
    globalThis.twAudio = a;
    return 1;
});

EM_JS(void, twAudioClose, (), {
    var a = globalThis.twAudio;
    a.effects.forEach(function (effect) { a.halt(effect.source); });
    a.halt(a.music && a.music.source);
    a.context.close();
});

EM_JS(int, twAudioRead, (const char* path), { return twAudio.read(UTF8ToString(path)); });

// The path must have been read before, as playMusic does through load, because its promise is used
// unchecked.
EM_JS(void, twAudioPlayMusic, (const char* file, int loop), {
    var a = twAudio;
    var path = UTF8ToString(file);
    a.halt(a.music && a.music.source);
    var music = {path: path, loop: loop !== 0, playing: true, paused: false, offset: 0, buffer: null, source: null};
    a.music = music;
    a.buffers.get(path).then(function (buffer) {
        music.buffer = buffer;
        if (!buffer) {
            music.playing = false;
        } else if (a.music === music && music.playing && !music.paused) {
            // Music paused during decoding does not get here; twAudioResumeMusic starts it.
            a.startMusic(music);
        }
    });
});

EM_JS(void, twAudioStopMusic, (int releaseData), {
    var a = twAudio;
    if (a.music) {
        a.halt(a.music.source);
        // Dropping the buffer makes the next request for this path read and decode the file again.
        if (releaseData) {
            a.buffers.delete(a.music.path);
        }
        a.music = null;
    }
});

EM_JS(void, twAudioPauseMusic, (), {
    var m = twAudio.music;
    if (!m || !m.playing || m.paused) {
        return;
    }
    m.paused = true;
    if (m.source) {
        var at = twAudio.context.currentTime - m.startedAt;
        // A looping track of 30 s that has run for 70 s resumes at 10 s; one that does not loop is
        // capped at its length.
        m.offset = m.loop ? at % m.buffer.duration : Math.min(at, m.buffer.duration);
        twAudio.halt(m.source);
        m.source = null;
    }
});

EM_JS(void, twAudioResumeMusic, (), {
    var m = twAudio.music;
    if (m && m.paused) {
        m.paused = false;
        // While decoding is still under way, clearing `paused` is enough, as the waiting callback
        // then starts the music.
        if (m.buffer && m.playing) {
            twAudio.startMusic(m);
        }
    }
});

// Music still being decoded counts as playing, until a failed decode clears the flag.
EM_JS(int, twAudioMusicPlaying, (), {
    var m = twAudio.music;
    return m && m.playing && !m.paused ? 1 : 0;
});

EM_JS(void, twAudioSetVolume, (int music, double volume), {
    (music ? twAudio.musicGain : twAudio.effectsGain).gain.value = volume;
});

// Reads the file first if it is new (one call out of the program per effect): 1 when it cannot be.
EM_JS(int, twAudioPlayEffect, (unsigned id, const char* file, int loop, double pitch, double pan, double gain), {
    var a = twAudio;
    var effect = {path: UTF8ToString(file), source: null};
    var unreadable = a.read(effect.path);
    a.halt(a.effects.has(id) && a.effects.get(id).source);
    a.effects.set(id, effect);
    a.buffers.get(effect.path).then(function (buffer) {
        // Compares records, not just ids: an id stopped or reused during decoding holds another
        // record or none, and this request then does nothing.
        if (buffer && a.effects.get(id) === effect) {
            a.startEffect(id, effect, buffer, loop !== 0, pitch, pan, gain);
        } else if (a.effects.get(id) === effect) {
            a.effects.delete(id);
        }
    });
    return unreadable;
});

// Stops effect `id`, every effect (id 0), or every effect of file `file` (which it then forgets).
EM_JS(void, twAudioStopEffects, (unsigned id, const char* file), {
    var a = twAudio;
    var path = file ? UTF8ToString(file) : null;
    a.effects.forEach(function (effect, key) {
        // A path takes precedence over the id. Since id 0 selects all effects, one effect can be
        // stopped alone only under a non-zero id.
        if (path !== null ? effect.path === path : (id === 0 || key === id)) {
            a.halt(effect.source);
            // A Map allows the current entry to be deleted during forEach.
            a.effects.delete(key);
        }
    });
    if (path !== null) {
        a.buffers.delete(path);
    }
});

}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::open()
{
    if (twAudioOpen() == 0) {
        tw::log("web: this browser has no Web Audio; playing silently");
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach.
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend()
{
    twAudioClose();
}

void WebAudioBackend::load(const std::string& path)
{
    reportUnreadable(twAudioRead(path.c_str()), path);
}

void WebAudioBackend::reportUnreadable(int unreadable, const std::string& path)
{
    if (unreadable != 0) {
        tw::log("web: sound \"%s\" cannot be read; it plays nothing", path.c_str());
    }
}

void WebAudioBackend::preloadMusic(const std::string& path)
{
    load(path);
}

void WebAudioBackend::playMusic(const std::string& path, bool loop)
{
    // Puts the path's promise in place, which twAudioPlayMusic relies on.
    load(path);
    twAudioPlayMusic(path.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic(bool releaseData)
{
    twAudioStopMusic(releaseData ? 1 : 0);
}

void WebAudioBackend::pauseMusic()
{
    twAudioPauseMusic();
}

void WebAudioBackend::resumeMusic()
{
    twAudioResumeMusic();
}

bool WebAudioBackend::isMusicPlaying() const
{
    return twAudioMusicPlaying() != 0;
}

void WebAudioBackend::setMusicVolume(float volume)
{
    // Limited to 0 to 1, so 1.5 plays at full volume and a negative value is silent.
    twAudioSetVolume(1, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::preloadEffect(const std::string& path)
{
    load(path);
}

void WebAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // The call reads the file itself, so no load is needed before it.
    reportUnreadable(twAudioPlayEffect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain), path);
}

void WebAudioBackend::stopEffect(unsigned id)
{
    twAudioStopEffects(id, nullptr);
}

void WebAudioBackend::stopAllEffects()
{
    twAudioStopEffects(0, nullptr);
}

void WebAudioBackend::setEffectsVolume(float volume)
{
    twAudioSetVolume(0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::unloadEffect(const std::string& path)
{
    // With a path given, the 0 is ignored: only effects of this file stop, and then its buffer is
    // dropped.
    twAudioStopEffects(0, path.c_str());
}

}  // namespace web

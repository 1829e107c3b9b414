// The Web Audio side of the page's audio backend (web_audio.cpp). Every sound is a record that is
// playing, paused or stopped; a playing one sounds once its file is decoded and the audio context
// runs (the browser starts it only after a user gesture).
mergeInto(LibraryManager.library, {
  $curlwickAudio: {
    context: null,
    musicGain: null,
    effectsGain: null,
    decodedFiles: {},
    effects: {},
    nextHandle: 1,
    music: null,
    musicVolume: 1,
    effectsVolume: 1,

    open: function () {
      if (curlwickAudio.context) return true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return false;
      var context = new Context();
      curlwickAudio.context = context;
      curlwickAudio.musicGain = context.createGain();
      curlwickAudio.effectsGain = context.createGain();
      curlwickAudio.musicGain.gain.value = curlwickAudio.musicVolume;
      curlwickAudio.effectsGain.gain.value = curlwickAudio.effectsVolume;
      curlwickAudio.musicGain.connect(context.destination);
      curlwickAudio.effectsGain.connect(context.destination);
      context.onstatechange = function () {
        if (context.state === 'running') curlwickAudio.startWaiting();
      };
      // Browsers start a page's audio only from a user gesture; the first one starts it.
      var gestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];
      var start = function () {
        context.resume().then(function () {
          gestures.forEach(function (name) { window.removeEventListener(name, start, true); });
        }, function () {});
      };
      gestures.forEach(function (name) { window.addEventListener(name, start, true); });
      return true;
    },

    running: function () {
      return curlwickAudio.context !== null && curlwickAudio.context.state === 'running';
    },

    // The decoded buffer of a file of the page's file system, decoded once.
    decoded: function (path) {
      var known = curlwickAudio.decodedFiles[path];
      if (known) return known;
      var bytes = FS.readFile(path);
      var promise = curlwickAudio.context.decodeAudioData(bytes.slice().buffer);
      promise.catch(function (error) { err('Audio: cannot decode ' + path + ': ' + error); });
      curlwickAudio.decodedFiles[path] = promise;
      return promise;
    },

    play: function (path, loop, gain) {
      var sound = { loop: loop, gain: gain, state: 'playing', buffer: null, source: null, offset: 0, startedAt: 0 };
      curlwickAudio.decoded(path).then(function (buffer) {
        sound.buffer = buffer;
        curlwickAudio.start(sound);
      }, function () { sound.state = 'stopped'; });
      return sound;
    },

    start: function (sound) {
      if (sound.state !== 'playing' || sound.source || !sound.buffer || !curlwickAudio.running()) return;
      var context = curlwickAudio.context;
      var source = context.createBufferSource();
      source.buffer = sound.buffer;
      source.loop = sound.loop;
      source.connect(sound.gain);
      source.onended = function () {
        if (sound.source !== source) return;
        sound.source = null;
        sound.state = 'stopped';
      };
      var offset = sound.offset % sound.buffer.duration;
      source.start(0, offset);
      sound.startedAt = context.currentTime - offset;
      sound.source = source;
    },

    startWaiting: function () {
      if (curlwickAudio.music) curlwickAudio.start(curlwickAudio.music);
      for (var handle in curlwickAudio.effects) curlwickAudio.start(curlwickAudio.effects[handle]);
    },

    silence: function (sound) {
      if (!sound.source) return;
      sound.source.onended = null;
      try { sound.source.stop(); } catch (e) {}
      sound.source.disconnect();
      sound.source = null;
    },

    stop: function (sound) {
      curlwickAudio.silence(sound);
      sound.state = 'stopped';
    },

    pause: function (sound) {
      if (sound.state !== 'playing') return;
      if (sound.source) sound.offset = curlwickAudio.context.currentTime - sound.startedAt;
      curlwickAudio.silence(sound);
      sound.state = 'paused';
    },

    resume: function (sound) {
      if (sound.state !== 'paused') return;
      sound.state = 'playing';
      curlwickAudio.start(sound);
    },

    // The effects still sounding or waiting to; finished ones are forgotten.
    liveEffects: function () {
      var live = [];
      for (var handle in curlwickAudio.effects) {
        var sound = curlwickAudio.effects[handle];
        if (sound.state === 'stopped') delete curlwickAudio.effects[handle];
        else live.push(sound);
      }
      return live;
    },
  },

  curlwick_audio_open__deps: ['$curlwickAudio'],
  curlwick_audio_open: function () {
    return curlwickAudio.open() ? 1 : 0;
  },
  curlwick_audio_play_music__deps: ['$curlwickAudio'],
  curlwick_audio_play_music: function (path, loop) {
    if (curlwickAudio.music) curlwickAudio.stop(curlwickAudio.music);
    curlwickAudio.music = curlwickAudio.play(UTF8ToString(path), !!loop, curlwickAudio.musicGain);
  },
  curlwick_audio_stop_music__deps: ['$curlwickAudio'],
  curlwick_audio_stop_music: function () {
    if (curlwickAudio.music) curlwickAudio.stop(curlwickAudio.music);
  },
  curlwick_audio_pause_music__deps: ['$curlwickAudio'],
  curlwick_audio_pause_music: function () {
    if (curlwickAudio.music) curlwickAudio.pause(curlwickAudio.music);
  },
  curlwick_audio_resume_music__deps: ['$curlwickAudio'],
  curlwick_audio_resume_music: function () {
    if (curlwickAudio.music) curlwickAudio.resume(curlwickAudio.music);
  },
  curlwick_audio_music_playing__deps: ['$curlwickAudio'],
  curlwick_audio_music_playing: function () {
    return curlwickAudio.music && curlwickAudio.music.state !== 'stopped' ? 1 : 0;
  },
  curlwick_audio_set_music_volume__deps: ['$curlwickAudio'],
  curlwick_audio_set_music_volume: function (volume) {
    curlwickAudio.musicVolume = volume;
    if (curlwickAudio.musicGain) curlwickAudio.musicGain.gain.value = volume;
  },
  curlwick_audio_play_effect__deps: ['$curlwickAudio'],
  curlwick_audio_play_effect: function (path, loop) {
    var handle = curlwickAudio.nextHandle++;
    // A one-shot effect asked for before the first gesture would sound late, out of place: it counts
    // as played and finished at once.
    if (!loop && !curlwickAudio.running()) return handle;
    curlwickAudio.liveEffects();
    curlwickAudio.effects[handle] = curlwickAudio.play(UTF8ToString(path), !!loop, curlwickAudio.effectsGain);
    return handle;
  },
  curlwick_audio_effect_playing__deps: ['$curlwickAudio'],
  curlwick_audio_effect_playing: function (handle) {
    var sound = curlwickAudio.effects[handle];
    return sound && sound.state !== 'stopped' ? 1 : 0;
  },
  curlwick_audio_stop_effect__deps: ['$curlwickAudio'],
  curlwick_audio_stop_effect: function (handle) {
    var sound = curlwickAudio.effects[handle];
    if (!sound) return;
    curlwickAudio.stop(sound);
    delete curlwickAudio.effects[handle];
  },
  curlwick_audio_pause_effects__deps: ['$curlwickAudio'],
  curlwick_audio_pause_effects: function () {
    curlwickAudio.liveEffects().forEach(curlwickAudio.pause);
  },
  curlwick_audio_resume_effects__deps: ['$curlwickAudio'],
  curlwick_audio_resume_effects: function () {
    curlwickAudio.liveEffects().forEach(curlwickAudio.resume);
  },
  curlwick_audio_stop_effects__deps: ['$curlwickAudio'],
  curlwick_audio_stop_effects: function () {
    curlwickAudio.liveEffects().forEach(curlwickAudio.stop);
    curlwickAudio.effects = {};
  },
  curlwick_audio_set_effects_volume__deps: ['$curlwickAudio'],
  curlwick_audio_set_effects_volume: function (volume) {
    curlwickAudio.effectsVolume = volume;
    if (curlwickAudio.effectsGain) curlwickAudio.effectsGain.gain.value = volume;
  },
});

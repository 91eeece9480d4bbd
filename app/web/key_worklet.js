// The keys' AudioWorklet (loaded by pre.js's pautaKeys beside the page): mixes the key sounds the
// game posts on the browser's audio thread, started, stopped and turned by the mixer's messages
// (app/web/key_outlet.h), so a touched key sounds within one 128-frame quantum of its message.
const STEP = 1 / 240;  // a gain ramp from 0 to 1 takes 5 ms at 48 kHz, as the desktop mixer's
const gainOf = (db) => (db <= -120 ? 0 : Math.pow(10, db / 20));
class PautaKeys extends AudioWorkletProcessor {
  constructor() {
    super();
    this.sounds = new Map();
    this.voices = new Map();  // voice id -> { s, pos, gain, target }
    this.fading = [];         // stopped or restarted: ramping out
    this.bus = 1;
    this.busTarget = 1;
    this.port.onmessage = (e) => this.message(e.data);
  }
  message(m) {
    if (m.t === 'sound') {
      this.sounds.set(m.name, { l: m.l, r: m.r || m.l });
    } else if (m.t === 'play') {
      const s = this.sounds.get(m.name);
      if (!s) return;
      const old = this.voices.get(m.voice);
      if (old) { old.target = 0; this.fading.push(old); }
      const target = gainOf(m.db);
      // A fresh start at once, as the desktop's; a restart crossfades over one ramp.
      this.voices.set(m.voice, { s, pos: Math.max(0, Math.round(m.from * sampleRate)),
                                 gain: old ? 0 : target, target, fresh: true });
    } else if (m.t === 'stop') {
      const v = this.voices.get(m.voice);
      if (v) { v.target = 0; this.fading.push(v); this.voices.delete(m.voice); }
    } else if (m.t === 'volume') {
      const v = this.voices.get(m.voice);
      if (v) v.target = gainOf(m.db);
    } else if (m.t === 'gain') {
      this.busTarget = gainOf(m.db);
    }
  }
  // Adds voice v into L and R; false once it is over: its end, or faded out when out.
  mix(v, L, R, out) {
    const len = v.s.l.length;
    for (let i = 0; i < L.length; i++) {
      if (v.pos >= len) return false;
      if (v.gain !== v.target) {
        v.gain = v.gain < v.target ? Math.min(v.target, v.gain + STEP)
                                   : Math.max(v.target, v.gain - STEP);
      } else if (out && v.gain === 0) {
        return false;
      }
      L[i] += v.s.l[v.pos] * v.gain;
      R[i] += v.s.r[v.pos] * v.gain;
      v.pos++;
    }
    return true;
  }
  process(inputs, outputs) {
    const out = outputs[0];
    const L = out[0], R = out[1] || out[0];
    let started = false;
    for (const [id, v] of this.voices) {
      if (v.fresh) { v.fresh = false; started = true; }
      if (!this.mix(v, L, R, false)) this.voices.delete(id);
    }
    this.fading = this.fading.filter((v) => this.mix(v, L, R, true));
    for (let i = 0; i < L.length; i++) {
      if (this.bus !== this.busTarget) {
        this.bus = this.bus < this.busTarget ? Math.min(this.busTarget, this.bus + STEP)
                                             : Math.max(this.busTarget, this.bus - STEP);
      }
      L[i] *= this.bus;
      if (R !== L) R[i] *= this.bus;
    }
    if (started) this.port.postMessage({ t: 'started', at: currentTime });
    return true;
  }
}
registerProcessor('pauta-keys', PautaKeys);

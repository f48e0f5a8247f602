// This emscripten fetches the .wasm whenever fetch exists, which Node.js 18 and later have
// but cannot use on a file path: under Node the file is read instead.
if (typeof process === "object" && typeof fetch === "function") {
  globalThis.fetch = undefined;
}

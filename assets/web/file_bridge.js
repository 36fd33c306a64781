// Skivra's file bridge on the host page of the browser build.
// The program starts a pick with skivraStartPick and polls the five globals below until every
// picked file has been read; it offers saved bytes with skivraDownload. File names are only
// labels and cache keys here: nothing joins them into a path or markup.
(function () {
  "use strict";

  // Files read as text; every other file is read as bytes.
  const TEXT_EXTENSIONS = ["svg", "xml"];
  // The extension a download gets when its name has none.
  const MIME_EXTENSIONS = {
    "image/svg+xml": "svg",
    "image/png": "png",
    "image/jpeg": "jpg",
    "image/webp": "webp",
    "application/xml": "xml",
    "text/xml": "xml",
  };

  // The pick whose input and readers may still write the globals; older ones are ignored.
  let current = null;

  function extensionOf(name) {
    const dot = name.lastIndexOf(".");
    return dot > 0 ? name.slice(dot + 1).toLowerCase() : "";
  }

  function resetGlobals() {
    window.skivraFileNames = [];
    window.skivraFileDataArray = [];
    window.skivraDialogClosed = false;
    window.skivraFilesToProcess = 0;
    window.skivraFilesProcessed = 0;
  }

  function endPick(pick) {
    for (const reader of pick.readers) {
      if (reader.readyState === FileReader.LOADING) reader.abort();
    }
    pick.readers = [];
    pick.input.remove();
  }

  function readFile(pick, file, index) {
    const asText = TEXT_EXTENSIONS.includes(extensionOf(file.name));
    const reader = new FileReader();
    // loadend follows load, error and abort alike, once per reading: every reading is counted.
    reader.addEventListener("loadend", () => {
      if (pick !== current) return;
      if (reader.error === null && reader.result !== null) {
        // An empty file is a reading of zero bytes, not a failure.
        window.skivraFileDataArray[index] = asText ? reader.result : new Uint8Array(reader.result);
      } else {
        // A failed text reading has no content; failed bytes are an empty array.
        window.skivraFileDataArray[index] = asText ? null : new Uint8Array(0);
      }
      window.skivraFilesProcessed += 1;
    });
    pick.readers.push(reader);
    window.skivraFileNames[index] = file.name;
    if (asText) reader.readAsText(file);
    else reader.readAsArrayBuffer(file);
  }

  // Makes a file input with the accept list (".svg,.png") and opens the browser's picker.
  // A newer pick supersedes an older one: its readers are stopped and its events ignored.
  window.skivraStartPick = function (accept, multiple) {
    const older = current;
    current = null;
    if (older) endPick(older);
    resetGlobals();
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.multiple = !!multiple;
    input.style.display = "none";
    const pick = { input: input, readers: [] };
    current = pick;
    input.addEventListener("change", () => {
      if (pick !== current) return;
      const files = Array.from(input.files || []);
      if (files.length === 0) return;
      window.skivraFileNames = new Array(files.length);
      window.skivraFileDataArray = new Array(files.length).fill(null);
      window.skivraFilesToProcess = files.length;
      window.skivraFilesProcessed = 0;
      files.forEach((file, index) => readFile(pick, file, index));
    });
    input.addEventListener("cancel", () => {
      if (pick !== current) return;
      window.skivraDialogClosed = true;
    });
    document.body.appendChild(input);
    input.click();
  };

  // The name a download is offered under: "export" when empty, the MIME type's extension
  // added when the name has none.
  window.skivraDownloadName = function (name, mime) {
    let out = String(name || "").replace(/\.+$/, "");
    if (out === "") out = "export";
    if (extensionOf(out) === "" && Object.prototype.hasOwnProperty.call(MIME_EXTENSIONS, mime)) {
      out += "." + MIME_EXTENSIONS[mime];
    }
    return out;
  };

  // Offers the bytes (a Uint8Array or an ArrayBuffer) as a download.
  window.skivraDownload = function (bytes, mime, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
    const link = document.createElement("a");
    link.href = url;
    link.download = window.skivraDownloadName(name, mime);
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has taken the bytes once the click's task is over.
    setTimeout(() => URL.revokeObjectURL(url), 0);
  };

  resetGlobals();
})();

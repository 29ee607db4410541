// The player's data folder, /data, is kept in the page's IndexedDB: read in before main runs,
// written back after each save (DurableWrites.cpp), when the tab is hidden and when the page goes.
// Writes that come while one is under way are gathered into one more.
if (typeof Module.preRun == 'function') Module.preRun = [Module.preRun];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('brackwall-data-folder');
  FS.syncfs(true, function (error) {
    if (error) err('brackwall: the saved data could not be read from the browser storage (' + error + '); starting fresh');
    removeRunDependency('brackwall-data-folder');
  });
});

Module.brackwallKeepDataFolder = (function () {
  var writing = false;
  var again = false;
  function keep() {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err('brackwall: the saved data could not be written to the browser storage (' + error + ')');
      if (again) {
        again = false;
        keep();
      }
    });
  }
  return keep;
})();

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState == 'hidden') Module.brackwallKeepDataFolder();
});
addEventListener('pagehide', function () { Module.brackwallKeepDataFolder(); });

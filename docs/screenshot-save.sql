-- A save a little way into the game, for the README screenshot: the tutorial done, the ground
-- floor and the first floor bought, one shop upgraded. Keys and kinds (0 int, 1 float) are the
-- game's preferences store; per-object flags are the level index followed by the object's key.
CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);
INSERT OR REPLACE INTO prefs (key, kind, value) VALUES
  ('StoreTutorial', 0, 1),
  ('StairTutorial', 0, 1),
  ('DragTutorial', 0, 1),
  ('Currency', 0, 12500),
  ('Popularity', 1, 20.0),
  ('0db3bdf60-6486-4929-b5d1-0f871d50750f', 0, 1),
  ('0501a3472-07de-4d91-8694-35e2842ac221', 0, 1),
  ('0dde56f0f-8fe1-4ee0-80f6-3d532b72e3bb', 0, 1),
  ('0849ffc54-bdd8-4f1e-ae4e-8234dbb032dd', 0, 1),
  ('05232d69f-9883-410e-ad06-e65b29967842', 0, 1),
  ('0fa709fdc-b8c4-4c42-bb13-83b3f99a4911', 0, 1),
  ('0ccb7827b-f7e8-43bf-b421-ab8780caca22', 0, 1);

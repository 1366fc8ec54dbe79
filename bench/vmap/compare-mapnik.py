#!/usr/bin/env python3
"""Map engine against Mapnik, side by side in one run, on the same views and data.

Mapnik (python3-mapnik, if installed) draws Natural Earth land and borders prepared as
Shapefiles and GeoJSON (land-<res>, borders-<res>, cities-1m, cities-100k in DATA; made from
the same world-atlas package the map stage reads, with the rings cut at the date line). The
engine draws the atlas's map data file through bench_vmap. Both render 640 x 480; the figures
are medians of several runs.

usage: compare-mapnik.py --data DATA --bench build-x/bench/vmap/bench_vmap [--map FILE]
"""
import argparse, json, os, statistics, subprocess, sys, time

W, H = 640, 480
WORLD = (-180, -90, 180, 90)
EUROPE = (-9.2, 37.1, 17.2, 56.9)  # about 2000 km across at 47 N
# name, resolution, bounding box, city layer, engine benchmark it is compared with
VIEWS = [
    ('world 110m', '110m', WORLD, None, 'Redraw/world'),
    ('world 10m', '10m', WORLD, None, 'Redraw/world'),
    ('world 110m + cities', '110m', WORLD, 'cities-1m', 'Redraw/world'),
    ('europe 10m', '10m', EUROPE, None, 'Redraw/europe'),
    ('europe 10m + cities', '10m', EUROPE, 'cities-100k', 'Redraw/europe'),
    ('europe 10m + cities (closest level)', '10m', EUROPE, 'cities-100k', 'Redraw/paris-closest'),
]


def style_xml(data, kind, res, cities):
    def source(name):
        if kind == 'shape':
            return ('<Datasource><Parameter name="type">shape</Parameter><Parameter name="file">'
                    '%s.shp</Parameter></Datasource>' % os.path.join(data, name))
        return ('<Datasource><Parameter name="type">geojson</Parameter><Parameter name="file">'
                '%s.geojson</Parameter></Datasource>' % os.path.join(data, name))
    layers = ['<Layer name="land" srs="epsg:4326"><StyleName>land</StyleName>%s</Layer>'
              % source('land-' + res),
              '<Layer name="borders" srs="epsg:4326"><StyleName>borders</StyleName>%s</Layer>'
              % source('borders-' + res)]
    if cities:
        layers.append('<Layer name="cities" srs="epsg:4326"><StyleName>cities</StyleName>%s'
                      '</Layer>' % source(cities))
    return ('<?xml version="1.0" encoding="utf-8"?><Map srs="epsg:4326" background-color="#72b2e5">'
            '<Style name="land"><Rule><PolygonSymbolizer fill="#f6e59e"/><LineSymbolizer '
            'stroke="#3a5b75" stroke-width="0.6"/></Rule></Style><Style name="borders"><Rule>'
            '<LineSymbolizer stroke="#6e4726" stroke-width="0.8"/></Rule></Style><Style '
            'name="cities"><Rule><MarkersSymbolizer marker-type="ellipse" width="4" height="4" '
            'fill="#c00000" allow-overlap="true" ignore-placement="true"/></Rule></Style>%s</Map>'
            % ''.join(layers))


def median_ms(fn, runs, seconds=0.3):
    fn()
    start = time.perf_counter(); fn(); one = time.perf_counter() - start
    n = max(3, min(500, int(seconds / max(one, 1e-6))))
    samples = []
    for _ in range(runs):
        start = time.perf_counter()
        for _ in range(n):
            fn()
        samples.append((time.perf_counter() - start) / n * 1000)
    return statistics.median(samples)


def mapnik_figures(data, runs):
    try:
        import mapnik
    except ImportError:
        return None
    figures = {}
    for name, res, box, cities, _ in VIEWS:
        xml = style_xml(data, 'shape', res, cities)
        m = mapnik.Map(W, H)
        mapnik.load_map_from_string(m, xml)
        m.zoom_to_box(mapnik.Box2d(*box))
        image = mapnik.Image(W, H)
        figures[name] = median_ms(lambda: mapnik.render(m, image), runs)
    loads = []
    for _ in range(runs):
        start = time.perf_counter()
        m = mapnik.Map(W, H)
        mapnik.load_map_from_string(m, style_xml(data, 'geojson', '10m', None))
        m.zoom_to_box(mapnik.Box2d(*WORLD))
        loads.append((time.perf_counter() - start) * 1000)
    figures['load 10m'] = statistics.median(loads)
    return figures


def engine_figures(bench, map_file, runs):
    env = dict(os.environ)
    if map_file:
        env['ATLAS_MAP_FILE'] = map_file
    out = subprocess.run([bench, '--benchmark_format=json', '--benchmark_repetitions=%d' % runs,
                          '--benchmark_report_aggregates_only=true'],
                         env=env, capture_output=True, text=True, check=True).stdout
    figures = {}
    for b in json.loads(out)['benchmarks']:
        if b.get('aggregate_name') != 'median':
            continue
        scale = {'ns': 1e-6, 'us': 1e-3, 'ms': 1.0}[b['time_unit']]
        figures[b['run_name']] = b['real_time'] * scale
    return figures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--data', required=True)
    ap.add_argument('--bench', required=True)
    ap.add_argument('--map', default='')
    ap.add_argument('--runs', type=int, default=7)
    a = ap.parse_args()
    engine = engine_figures(a.bench, a.map, a.runs)
    mapnik = mapnik_figures(a.data, a.runs)
    if mapnik is None:
        print('python3-mapnik is not installed: engine figures only')
    print('%-40s %12s %12s %8s' % ('view', 'Mapnik ms', 'engine ms', 'ratio'))
    for name, _, _, _, bench in VIEWS:
        e = engine.get(bench)
        m = mapnik.get(name) if mapnik else None
        print('%-40s %12s %12.3f %8s' % (name + ' (' + bench + ')', '%.3f' % m if m else '-', e,
                                          '%.3f' % (e / m) if m else '-'))
    e, m = engine.get('OpenMap'), mapnik.get('load 10m') if mapnik else None
    print('%-40s %12s %12.3f %8s' % ('open, ready to draw (GeoJSON 10m load)',
                                      '%.3f' % m if m else '-', e, '%.3f' % (e / m) if m else '-'))
    print('engine world redraw / memset of 640 x 480: %.0fx (memset %.2f us)'
          % (engine['Redraw/world'] / engine['Memset'], engine['Memset'] * 1000))


if __name__ == '__main__':
    sys.exit(main())

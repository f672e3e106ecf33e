// Interop checks against Mono's BinaryFormatter, the reference reader and writer of our saves.
//   write FILE          writes the rich record
//   check FILE          reads FILE and compares it with the rich record, value by value and in map order
//   write-sparse FILE   writes a record as an old save may hold it: null maps and null strings
//   write-new FILE      writes the record of a new game
//   rewrite IN OUT      reads IN and writes it again (the C++ writer must match these bytes)
//   write-large FILE    writes the large record of the save benchmark
//   bench RUNS          times writing and reading the large record in memory; best of RUNS
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

namespace Tillwork
{
    public static class Harness
    {
        public static int Main(string[] args)
        {
            try
            {
                if (args.Length == 2 && args[0] == "write") Write(args[1], RichRecord.Make());
                else if (args.Length == 2 && args[0] == "write-sparse") Write(args[1], RichRecord.Sparse());
                else if (args.Length == 2 && args[0] == "write-new") Write(args[1], new PlayerData("player"));
                else if (args.Length == 2 && args[0] == "check") Same(RichRecord.Make(), Read(args[1]), "PlayerData");
                else if (args.Length == 3 && args[0] == "rewrite") Write(args[2], Read(args[1]));
                else if (args.Length == 2 && args[0] == "write-large") Write(args[1], LargeRecord.Make());
                else if (args.Length == 2 && args[0] == "bench") Bench(int.Parse(args[1]));
                else
                {
                    Console.Error.WriteLine("usage: write FILE | write-sparse FILE | write-new FILE | check FILE | rewrite IN OUT | write-large FILE | bench RUNS");
                    return 2;
                }
                return 0;
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e.Message);
                return 1;
            }
        }

        static void Write(string path, object record)
        {
            using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, record);
        }

        static void Bench(int runs)
        {
            PlayerData record = LargeRecord.Make();
            var formatter = new BinaryFormatter();
            double write = double.MaxValue, read = double.MaxValue;
            byte[] bytes = null;
            for (int i = 0; i < runs; i++)
            {
                var clock = System.Diagnostics.Stopwatch.StartNew();
                var memory = new MemoryStream();
                formatter.Serialize(memory, record);
                write = Math.Min(write, clock.Elapsed.TotalMilliseconds);
                bytes = memory.ToArray();
                clock.Restart();
                formatter.Deserialize(new MemoryStream(bytes));
                read = Math.Min(read, clock.Elapsed.TotalMilliseconds);
            }
            Console.WriteLine("mono_write_ms " + write.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
            Console.WriteLine("mono_read_ms " + read.ToString("F3", System.Globalization.CultureInfo.InvariantCulture));
            Console.WriteLine("bytes " + bytes.Length);
        }

        static PlayerData Read(string path)
        {
            using (var s = File.OpenRead(path)) return (PlayerData)new BinaryFormatter().Deserialize(s);
        }

        // Field by field through the whole graph; maps in their iteration order.
        static void Same(object want, object got, string path)
        {
            if (want == null || got == null)
            {
                if (want != got) throw new Exception(path + ": expected " + Show(want) + ", read " + Show(got));
                return;
            }
            Type t = want.GetType();
            if (t != got.GetType()) throw new Exception(path + ": expected a " + t + ", read a " + got.GetType());
            if (t.IsPrimitive || t.IsEnum || t == typeof(string))
            {
                if (!want.Equals(got)) throw new Exception(path + ": expected " + Show(want) + ", read " + Show(got));
                return;
            }
            if (t == typeof(DateTime))
            {
                var a = (DateTime)want;
                var b = (DateTime)got;
                if (a.Ticks != b.Ticks || a.Kind != b.Kind)
                    throw new Exception(path + ": expected " + a.Ticks + " " + a.Kind + ", read " + b.Ticks + " " + b.Kind);
                return;
            }
            if (want is IDictionary)
            {
                var a = (IDictionary)want;
                var b = (IDictionary)got;
                if (a.Count != b.Count) throw new Exception(path + ": expected " + a.Count + " entries, read " + b.Count);
                IDictionaryEnumerator ea = a.GetEnumerator(), eb = b.GetEnumerator();
                for (int i = 0; ea.MoveNext() && eb.MoveNext(); i++)
                {
                    Same(ea.Key, eb.Key, path + ".key#" + i);
                    Same(ea.Value, eb.Value, path + "[" + ea.Key + "]");
                }
                return;
            }
            foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Instance))
                Same(f.GetValue(want), f.GetValue(got), path + "." + f.Name);
        }

        static string Show(object v)
        {
            if (v == null) return "null";
            if (v is float) return ((float)v).ToString("R");
            return v.ToString();
        }
    }
}

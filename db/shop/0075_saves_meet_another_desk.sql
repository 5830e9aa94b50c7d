-- instalments paid once
-- What a car's current term has paid, as a save of a payment weighs it: the term's instalments
-- (CarInsuCnt for the premium, 0 a premium paid at once; the months of HarBuMonth), the payments of
-- the term (every instalment; the premiums paid within the car's insurance period, all of them
-- while the car states no period), whether another row (not p_key) already pays instalment
-- p_count and on which day, the edited row's own number, and the latest payment. With p_lock the
-- car's row of the payment totals is locked first (made while the car has none), so that desks
-- paying for one car weigh and insert one after the other, each seeing what the one before stored.
-- No row for a car that is not there.
CREATE OR REPLACE FUNCTION dbo.orv_car_pay_facts(p_premium boolean, p_car integer, p_count integer, p_key integer,
                                                 p_lock boolean)
    RETURNS TABLE (Instalments integer, Paid integer, Held boolean, HeldDt varchar, OwnCount integer,
                   LastCount integer, LastDt varchar)
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    term record;
BEGIN
    SELECT CASE WHEN p_premium THEN greatest(coalesce(A.CarInsuCnt, 0), 0) ELSE dbo.orv_harbu_months(A.HarBuMonth) END
               AS n,
           dbo.orv_day(A.InSuSDt) AS s, dbo.orv_day(A.InSuEDt) AS e
      INTO term FROM Car AS A WHERE A.CarID = p_car;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF p_lock AND p_premium THEN
        INSERT INTO CarInSuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarInSuTotal WHERE CarID = p_car FOR UPDATE;
    ELSIF p_lock THEN
        INSERT INTO CarHarbuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarHarbuTotal WHERE CarID = p_car FOR UPDATE;
    END IF;
    RETURN QUERY
    WITH t AS (
        SELECT I.InSuCd AS k, I.PaidDt AS d, I.PaidCount AS pc FROM CarInSu AS I
         WHERE p_premium AND I.CarID = p_car
           AND (term.s IS NULL OR term.e IS NULL OR dbo.orv_day(I.PaidDt) BETWEEN term.s AND term.e)
        UNION ALL
        SELECT H.HarCd, H.PaidDt, H.PaidCount FROM CarHarbu AS H WHERE NOT p_premium AND H.CarID = p_car),
    h AS (SELECT t.d FROM t WHERE p_count > 0 AND t.pc = p_count AND t.k IS DISTINCT FROM p_key
          ORDER BY t.d NULLS LAST, t.k LIMIT 1),
    l AS (SELECT t.pc, t.d FROM t ORDER BY t.d DESC NULLS LAST, t.k DESC LIMIT 1)
    SELECT term.n::integer, (SELECT count(*)::integer FROM t), EXISTS (SELECT 1 FROM h), (SELECT h.d FROM h),
           (SELECT t.pc FROM t WHERE t.k = p_key), (SELECT l.pc FROM l), (SELECT l.d FROM l);

-- board posts keep the id their desk made
-- A post's own id, made by the workstation before its insert: a save whose answer was lost finds its
-- post by it, and saving the same post again returns the stored row's key instead of a second row.
ALTER TABLE Board_Board1 ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
ALTER TABLE Board_Notice ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
CREATE UNIQUE INDEX Board_Board1_PostUid ON Board_Board1 (PostUid);
CREATE UNIQUE INDEX Board_Notice_PostUid ON Board_Notice (PostUid);

DROP FUNCTION dbo.orv_board_post_add(integer, integer, integer, integer, varchar, varchar, text, varchar, varchar,
                                     varchar, varchar);
DROP FUNCTION dbo.orv_notice_add(integer, integer, varchar, varchar, text, varchar, varchar, varchar, varchar);

-- A free-board post: p_thread and p_step 0 start a thread (its own key as thread, step 1, depth
-- 0); otherwise a reply to the row of that thread and step (step + 1, depth 1). Returns the key; a
-- post already stored under p_uid is not stored again, its key comes back (a null p_uid: a new id).
CREATE FUNCTION dbo.orv_board_post_add(p_uid uuid, p_thread integer, p_step integer, p_agent integer, p_admin integer,
                                       p_email varchar, p_subject varchar, p_contents text, p_filenm varchar,
                                       p_filesize varchar, p_ip varchar, p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Board1 IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Key INTO k FROM Board_Board1 WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, AgentCd, AdminCd, Email, Subject, Contents,
                              FileNm, FileSize, IP_Addr, ServerFileNm, RegDt, PostUid)
    SELECT n.k, CASE WHEN coalesce(p_thread, 0) = 0 THEN n.k ELSE p_thread END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 1 ELSE p_step + 1 END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 0 ELSE 1 END,
           p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Key), 0) + 1 AS k FROM Board_Board1) n
    RETURNING G_Key INTO k;
    RETURN k;
END $$;

CREATE FUNCTION dbo.orv_notice_add(p_uid uuid, p_agent integer, p_admin integer, p_email varchar, p_subject varchar,
                                   p_contents text, p_filenm varchar, p_filesize varchar, p_ip varchar,
                                   p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Notice IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Id INTO k FROM Board_Notice WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Notice (G_Id, AgentCd, AdminCd, Email, Subject, Contents, FileNm, FileSize, IP_Addr,
                              ServerFileNm, RegDt, PostUid)
    SELECT n.k, p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Id), 0) + 1 AS k FROM Board_Notice) n
    RETURNING G_Id INTO k;
    RETURN k;
END $$;
